/*
 * Opens an OpenAL device with its context and closes both when the last owner lets go. If opening
 * fails, the audio device turns silent and logs one line, after which no OpenAL call is made
 * through it. Pausing acts on the whole device, not on single voices.
 */
#include "platform/av/AudioDevice.h"

#include "platform/av/AlOutput.h"

#include <AL/alext.h>

AlOutput::~AlOutput() {
  if (context) {
    // OpenAL does not allow the current context to be destroyed, so it is released first; the
    // device can close only after its contexts are gone.
    if (alcGetCurrentContext() == context) alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
  }
  if (device) alcCloseDevice(device);
}

void AlOutput::makeCurrent() const {
  if (alcGetCurrentContext() != context) alcMakeContextCurrent(context);
}

static std::shared_ptr<AlOutput> openOutput(const std::string& name) {
  auto out = std::make_shared<AlOutput>();
  out->device = alcOpenDevice(name.empty() ? nullptr : name.c_str());
  if (!out->device) return nullptr;
  out->context = alcCreateContext(out->device, nullptr);
  // Returning drops `out`, whose destructor closes the device already opened.
  if (!out->context) return nullptr;
  out->makeCurrent();
  return out;
}

AudioDevice::AudioDevice(const AudioDeviceDef& def) : mode_(def.mode), log_(def.log) {
  if (mode_ != AudioMode::Device) return;
  output_ = openOutput(def.deviceName);
  if (!output_) {
    mode_ = AudioMode::Silent;
    avLogLine(log_, def.deviceName.empty()
                        ? "no audio device could be opened, sound is silent"
                        : "audio device \"" + def.deviceName + "\" could not be opened, sound is silent");
  }
}

AudioDevice::~AudioDevice() = default;

void AudioDevice::setPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  // The flag is already stored here, so paused() reports the request even where there is no output
  // or the extension is absent.
  if (!output_ || !alcIsExtensionPresent(output_->device, "ALC_SOFT_pause_device")) return;
  // The whole device stops mixing, so every source keeps its offset until it resumes.
  auto pause = reinterpret_cast<LPALCDEVICEPAUSESOFT>(alcGetProcAddress(output_->device, "alcDevicePauseSOFT"));
  // Extension functions are looked up at run time and may come back null, hence the checks before
  // each call.
  auto resume = reinterpret_cast<LPALCDEVICERESUMESOFT>(alcGetProcAddress(output_->device, "alcDeviceResumeSOFT"));
  if (paused && pause) pause(output_->device);
  if (!paused && resume) resume(output_->device);
}
