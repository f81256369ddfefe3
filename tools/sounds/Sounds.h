#pragma once
// Every clip the game ships, each made by one function from fixed seeds.
#include "Dsp.h"

namespace sounds {

enum class EngineKind { DieselBus, ArmyTruck, Car };

// Engine loops (EngineSounds.cpp): at pitch 0.25 the engine idles, at 0.6 it works hard.
Clip engine(EngineKind kind);

// Short effects (EffectSounds.cpp).
Clip click();
Clip letter();
Clip door();
Clip crash();
Clip blast();
Clip brake();
Clip squeal();  // a loop; its volume follows how hard the tyres slip

// Ambient loops placed in the levels (AmbientSounds.cpp).
Clip cityAmbience();
Clip countryAmbience();
Clip helicopter();
Clip rotorWash();
Clip birds();

// Music (Music.cpp): stereo, a few minutes, looping.
Clip menuMusic();
Clip drivingMusic();

}  // namespace sounds
