/*
 * Throws the player's ball at the bot on a wide ledge and prints how both move over 30 frames, for
 * reading by eye. Environment variables switch parts of the setup, and their mere presence counts:
 * NOGHOST=0 still leaves the ghost off.
 */
#include "MatchFixture.h"
#include <cstdio>
#include "core/match/basketball/Bot.h"
#include "core/match/basketball/Player.h"
#include "core/match/basketball/Ball.h"
#include "platform/engine/Rigidbody.h"
using namespace Platform;
class Scratch : public SwishfallTests::MatchFixture {};
TEST_F(Scratch, Ghost) {
    StartStepping();
    Ledge({0, 0}, {40, 1});
    auto duel = BuildDuel();
    auto* bot = duel.Bot.Unit; auto* player = duel.Player.Unit;
    for (auto* unit : {player, bot}) { unit->Ball().Initialize(unit, &sounds, &SwishfallTests::Sounds(), &vibration); unit->Initialize(runner); }
    // Gives the units 90 frames of stepped physics before the throw.
    RunSeconds(1.5F);
    if (getenv("NOBAL")) bot->OnStartAiming();
    if (getenv("BOTTHROW")) { bot->ThrowBall({0,0,0}); bot->Ball().GetTransform().SetPosition({8,3,0}); }
    player->ThrowBall({0,0,0});
    auto& ball = player->Ball(); if (!getenv("NOGHOST")) ball.SetGhost(true);
    if (getenv("DEFAULTLAYER")) ball.GetTransform().Owner().SetLayerRecursively(0);
    const Vector3 at = bot->Transform().Position() + Vector3(-2.0F, 1.1F, 0.0F);
    // The ball starts two units to the bot's left and flies right. Old velocity is cleared first
    // because Throw adds an impulse to what is there.
    ball.GetTransform().SetPosition(at); ball.ResetVelocity(); ball.Throw({9,1,0});
    bot->Confused.Subscribe([&]{ std::printf("hit at frame %d ball=%.2f,%.2f v=%.2f,%.2f bot=%.2f,%.2f\n", Time::FrameCount(), ball.Position().x, ball.Position().y, ball.Velocity().x, ball.Velocity().y, bot->Transform().Position().x, bot->Transform().Position().y); });
    for (int i=0;i<30;++i){ engine.RunFrames(1); std::printf("f%d ball=%.2f v=%.2f bot=%.2f bv=%.2f tilt=%.1f\n", Time::FrameCount(), ball.Position().x, ball.Velocity().x, bot->Transform().Position().x, bot->RootRigidbody().Velocity().x, bot->Transform().EulerAngles().z);} 
}
