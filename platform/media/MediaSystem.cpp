#include "platform/media/MediaSystem.h"

#include "platform/scene/Engine.h"
#include "platform/base/Log.h"
#include "platform/av/SoundClip.h"

MediaSystem::MediaSystem(Engine& engine, AudioMode mode) : engine_(engine), mode_(mode) {}

AudioDevice& MediaSystem::device() {
  if (!device_) {
    AudioDeviceDef def;
    def.mode = mode_;
    def.log = [this](const std::string& line) { engine_.log().write(line); };
    device_ = std::make_unique<AudioDevice>(def);
    device_->setPaused(background_);
  }
  return *device_;
}

MediaSystem::~MediaSystem() = default;

void MediaSystem::setBackground(bool background) {
  background_ = background;
  if (device_) device_->setPaused(background);
}

MediaSystem& MediaSystem::install(Engine& engine, AudioMode mode) {
  return engine.setEngineObject(std::make_shared<MediaSystem>(engine, mode));
}

MediaSystem& MediaSystem::of(Engine& engine) { return engine.engineObject<MediaSystem>(); }

std::shared_ptr<const SoundClip> MediaSystem::clip(std::string_view path) {
  auto it = clips_.find(path);
  if (it != clips_.end()) {
    if (it->second.missing) return nullptr;
    if (it->second.kept) return it->second.kept;
    if (auto alive = it->second.shared.lock()) return alive;
  }
  ClipEntry entry;
  std::filesystem::path file;
  if (auto source = engine_.resources().open(path, ResourceKind::Sound, &file))
    entry.kept = SoundClip::load(std::move(source), file.string(), [this](const std::string& line) { engine_.log().write(line); });
  else
    engine_.log().write("no sound clip \"" + std::string(path) + "\"");
  std::shared_ptr<const SoundClip> clip = entry.kept;
  // Missing clips are remembered too, so a tap on a broken row does not search the disk again.
  entry.missing = !clip;
  // Short clips (words, effects) stay for the whole run; long ones (audio tracks, some MB each)
  // live only while a source holds them.
  if (clip && clip->length() > kKeepSeconds) {
    entry.shared = clip;
    entry.kept.reset();
  }
  clips_.insert_or_assign(std::string(path), std::move(entry));
  return clip;
}
