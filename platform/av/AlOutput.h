#pragma once
// Inside the av library only: the OpenAL device and context behind an AudioDevice.
// Voices hold it by shared pointer, so the context lives until the last voice is gone.

#include <AL/al.h>
#include <AL/alc.h>

struct AlOutput {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  bool outOfSourcesLogged = false;  // the device's sources ran out once: said once

  ~AlOutput();
  /// Makes this context the current one before AL calls (several devices may be open).
  void makeCurrent() const;
};
