#include "MediaSystem.h"

#include "Engine.h"
#include "Log.h"
#include "platform/av/SoundClip.h"

static std::unique_ptr<MediaSystem> gSystem;

MediaSystem::MediaSystem(AudioMode mode) : mode_(mode) {}

AudioDevice& MediaSystem::device() {
  if (!device_) {
    AudioDeviceDef def;
    def.mode = mode_;
    def.log = [](const std::string& line) { debugLog(line); };
    device_ = std::make_unique<AudioDevice>(def);
  }
  return *device_;
}

MediaSystem::~MediaSystem() = default;

MediaSystem& MediaSystem::install(AudioMode mode) {
  gSystem = std::make_unique<MediaSystem>(mode);
  return *gSystem;
}

MediaSystem& MediaSystem::current() {
  if (!gSystem) install(AudioMode::Clock);
  return *gSystem;
}

void MediaSystem::uninstall() { gSystem.reset(); }

std::shared_ptr<const SoundClip> MediaSystem::clip(std::string_view path) {
  if (auto it = clips_.find(path); it != clips_.end()) return it->second;
  std::shared_ptr<const SoundClip> clip;
  if (auto file = Engine::current().resources().locate(path, ResourceKind::Sound))
    clip = SoundClip::load(file->string(), [](const std::string& line) { debugLog(line); });
  else
    debugLog("no sound clip \"" + std::string(path) + "\"");
  // Missing clips are remembered too, so a tap on a broken row does not search the disk again.
  clips_.emplace(std::string(path), clip);
  return clip;
}
