// Feeds arbitrary bytes as a picture, a sound clip or a video of the store, chosen by the first
// byte, loaded the way the screens load them: a sprite's size from its header then its pixels
// into a texture; a clip decoded and played on the engine clock; a video opened through the
// store's confined lookup, played and sought for a few dozen frames (pictures and sound track,
// on the FFmpeg module's threads).
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/scene/Engine.h"
#include "platform/io/ResourceStore.h"
#include "platform/av/AudioDevice.h"
#include "platform/av/SoundClip.h"
#include "platform/av/SoundVoice.h"
#include "platform/av/VideoPlayback.h"
#include "platform/sdl/Offscreen.h"
#include "platform/sdl/TextureCache.h"

namespace {

void picture(Engine& engine) {
  ResourceStore store(fuzz::scratch() / "resources", engine.log());
  auto sprite = store.sprite("fuzz/item");
  static Offscreen screen(64, 64, {});
  TextureCache cache(screen.renderer());
  if (!sprite) return;
  cache.get(sprite->file, 0.25f, 0.25f);
  cache.get(sprite->file, 1, 1);
}

void sound(Engine& engine, AudioDevice& device) {
  ResourceStore store(fuzz::scratch() / "resources", engine.log());
  auto file = store.locate("fuzz/item", ResourceKind::Sound);
  if (!file) return;
  auto clip = SoundClip::load(file->string(), [&](const std::string& line) { engine.log().write(line); });
  if (!clip) return;
  SoundVoice voice(device);
  voice.setClip(clip);
  voice.play();
  for (int i = 0; i < 20; ++i) voice.update(0.25);
  voice.setTime(voice.length() * 0.5f);
  voice.update(0.1);
}

void video(Engine& engine, AudioDevice& device) {
  ResourceStore store(fuzz::scratch() / "resources", engine.log());
  const ContentFiles& files = store.files();
  VideoPlayback playback(device, [&](const std::string& line) { engine.log().write(line); });
  playback.open([&files] { return files.open("fuzz/item.mp4"); }, "fuzz/item.mp4");
  playback.play();
  for (int i = 0; i < 40; ++i) {
    playback.update(1.0 / 30.0);
    if (i == 20 && playback.isPrepared()) playback.setFrame(playback.frameCount() / 2);
  }
  playback.close();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Engine engine{EngineConfig{}};
  static AudioDevice device(AudioDeviceDef{AudioMode::Clock, "", {}});
  engine.log().clear();
  if (size < 1) return 0;
  std::string_view body = fuzz::bytes(data + 1, size - 1);
  std::error_code ec;
  std::filesystem::remove_all(fuzz::scratch() / "resources" / "fuzz", ec);
  switch (data[0] % 4) {
    case 0:
      fuzz::put("resources/fuzz/item.png", body);
      picture(engine);
      break;
    case 1:
      fuzz::put("resources/fuzz/item.ogg", body);
      sound(engine, device);
      break;
    case 2:
      fuzz::put("resources/fuzz/item.wav", body);
      sound(engine, device);
      break;
    default:
      fuzz::put("resources/fuzz/item.mp4", body);
      video(engine, device);
      break;
  }
  return 0;
}
