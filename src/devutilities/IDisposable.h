#pragma once

namespace DevUtilities {

// Something that holds registrations or resources and gives them back on Dispose(). Dispose is safe to call
// more than once unless an implementation says otherwise.
class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;

protected:
    IDisposable() = default;
    IDisposable(const IDisposable&) = default;
    IDisposable& operator=(const IDisposable&) = default;
};

}  // namespace DevUtilities
