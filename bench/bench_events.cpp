// Cost of the event and reactive-property layer that every binding, timer and offer goes through.
// Goal: a raise to a few handlers and a property write are small beside a 60 Hz frame (hundreds of raises a
// frame must not show up in a profile), and a write of an unchanged value costs about one comparison.
#include <benchmark/benchmark.h>

#include "devutilities/Event.h"
#include "devutilities/reactivity/IReadOnlyReactiveProperty.h"
#include "devutilities/reactivity/ReactiveProperty.h"

namespace {

using DevUtilities::Event;
using DevUtilities::Reactivity::IReadOnlyReactiveProperty;
using DevUtilities::Reactivity::ReactiveProperty;

// Raise of Event<int> with 0, 1 and 10 handlers, each adding its argument to a counter.
void EventRaise(benchmark::State& state) {
    Event<int> event;
    long long total = 0;
    for (int i = 0; i < state.range(0); ++i) {
        event.Subscribe([&total](int value) { total += value; });
    }
    for (auto _ : state) {
        event.Invoke(1);
        benchmark::DoNotOptimize(total);
    }
    state.counters["handlers"] = static_cast<double>(state.range(0));
}
BENCHMARK(EventRaise)->Arg(0)->Arg(1)->Arg(10);

// ReactiveProperty<int>::SetValue that changes the value, with one bound handler (a view).
void PropertyWriteWithChange(benchmark::State& state) {
    ReactiveProperty<int> property(0);
    long long total = 0;
    property.ValueChanged.Subscribe(
        [&total](const IReadOnlyReactiveProperty<int>&, int value) { total += value; });
    int value = 0;
    for (auto _ : state) {
        value ^= 1;
        property.SetValue(value);
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(PropertyWriteWithChange);

// ReactiveProperty<int>::SetValue of the value it already holds, with one bound handler.
void PropertyWriteWithoutChange(benchmark::State& state) {
    ReactiveProperty<int> property(7);
    long long total = 0;
    property.ValueChanged.Subscribe(
        [&total](const IReadOnlyReactiveProperty<int>&, int value) { total += value; });
    int value = 7;
    ReactiveProperty<int>* escaped = &property;
    benchmark::DoNotOptimize(escaped);
    for (auto _ : state) {
        // The value and the property's state are opaque to the optimiser, so each write really loads and
        // compares instead of the loop folding away.
        benchmark::DoNotOptimize(value);
        property.SetValue(value);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(total);
}
BENCHMARK(PropertyWriteWithoutChange);

}  // namespace

BENCHMARK_MAIN();
