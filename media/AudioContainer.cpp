/*
 * Fills the audio panel with rows, animates its opening and drives one sound source from row taps,
 * transport buttons and the slider. Selecting a row combines buttonAct, which moves the highlight
 * and currentItem, playFromStart, which loads and starts the clip, and changePlayImage and
 * changeTxt, which bring the bar up to date. The handlers leave their result in isPlay, slide and
 * currentItem, and update reads the first two to decide whether the slider and time follow the
 * sound. Row ids must equal child positions, because next and previous turn an id straight into a
 * child index.
 */
#include "media/AudioContainer.h"

#include <algorithm>
#include <string>

#include "core/AssetPaths.h"
#include "media/AudioItem.h"
#include "core/BookInfo.h"
#include "platform/scene/Lookup.h"
#include "platform/widgets/Button.h"
#include "platform/scene/CanvasRect.h"
#include "platform/scene/Engine.h"
#include "core/NumberText.h"
#include "platform/scene/SceneNode.h"
#include "platform/media/SoundSource.h"
#include "platform/widgets/UiImage.h"
#include "platform/widgets/UiSlider.h"
#include "platform/widgets/UiText.h"

// [SECTION] Helpers

static void setChildActive(SceneNode* node, const char* name, bool active) {
  if (SceneNode* child = node ? node->findChild(name) : nullptr) child->setActive(active);
}

static UiText* childText(SceneNode* node, const char* name) {
  SceneNode* child = node ? node->findChild(name) : nullptr;
  return child ? child->get<UiText>() : nullptr;
}

// A count from the content file may be any text; only its start goes into a log line.
static std::string shortQuote(const std::string& text) {
  constexpr size_t kShown = 40;
  return "\"" + (text.size() > kShown ? text.substr(0, kShown) + "..." : text) + "\"";
}

// [SECTION] Building the rows

std::optional<int> AudioContainer::readItemTotal() const {
  const auto& list = BookInfo::audionodes;
  XmlNode audio = list ? list->item(0) : XmlNode();
  if (!audio) {
    debugLog("AudioContainer: the content file has no audio element");
    return std::nullopt;
  }
  std::string text = audio.innerText();
  std::optional<int> count = parseDecimalInt(text);
  if (!count) {
    debugLog("AudioContainer: the audio count " + shortQuote(text) + " is not a number");
    return std::nullopt;
  }
  // Zero and nothing differ for baseSetting: 0 still lets the panel open with an empty list, while
  // nullopt makes it fail. A count of -3 therefore ends as 0.
  if (*count < 1) {
    debugLog("AudioContainer: the audio count " + std::to_string(*count) + " gives no rows");
    return 0;
  }
  if (*count > kMaxRows) {
    debugLog("AudioContainer: the audio count " + std::to_string(*count) + " is more than " +
             std::to_string(kMaxRows) + " rows; " + std::to_string(kMaxRows) + " are shown");
    return kMaxRows;
  }
  return *count;
}

bool AudioContainer::baseSetting() {
  std::optional<int> total = readItemTotal();
  itemTotal = total.value_or(0);
  if (!total) return false;
  if (itemTotal < 1) return true;  // an empty list: the panel still opens
  // Checked only once rows are wanted, so an empty list succeeds without a container. Resetting
  // itemTotal keeps it from counting rows that were never made.
  if (!Lookup("AudioContainer", "baseSetting").field(contentContainer, "contentContainer")) {
    itemTotal = 0;
    return false;
  }
  const int book = BookInfo::bookNumber;
  for (int i = 0; i < itemTotal; ++i) {
    SceneNode* row = engine().instantiate("Prefabs/AudioItem", contentContainer);
    AudioItem* item = row ? row->get<AudioItem>() : nullptr;
    if (!item) {
      // Row positions must equal their ids, so the list ends at the first row that cannot be made.
      if (row) {
        debugLog("AudioContainer: the row template has no AudioItem");
        row->destroy();
      }
      // If the row for i = 3 fails, itemTotal becomes 3 and rows 0 to 2 stay, so next and previous
      // wrap within rows that exist.
      itemTotal = i;
      break;
    }
    row->setLocalScale({1, 1, 1});
    row->setLocalPosition({0, 0, 0});
    item->id = i;
    // Titles and numbers are one apart: i = 0 gives Intro with number 1, i = 1 gives Track 1 with
    // number 2.
    std::string title = i == 0 ? "Intro" : "Track " + std::to_string(i);
    item->audioURL = i == 0 ? AssetPaths::audioIntro(book) : AssetPaths::audioTrack(book, i);
    if (UiText* t = childText(row, "Title")) t->text = title;
    if (UiText* t = childText(row, "Number")) t->text = std::to_string(i + 1);
    row->setName("audioItem" + std::to_string(i));
    if (auto* button = row->get<Button>()) button->addListener([this, row] { clickAudioItem(row); });
  }
  return true;
}

// [SECTION] Opening

void AudioContainer::init() {
  Tweens& tweens = engine().tweens();
  if (dim) {
    // An older fade on the backdrop would compete with the new one. The tweens of zero length here
    // and below set the starting value from which the next tween runs.
    tweens.kill(*dim);
    if (auto* image = dim->get<UiImage>()) {
      tweens.fade(*image, 0, 0);
      tweens.fade(*image, kDimAlpha, kDimSeconds);
    }
  }
  if (Image) {
    tweens.scale(*Image, kImageFromScale, 0);
    tweens.scale(*Image, kImageScale, kImageSeconds).ease(Ease::OutQuint);
  }
  node().setActive(true);
  if (cd) {
    tweens.kill(*cd);
    cd->setLocalEulerAngles({0, 0, 0});
    // Turn gathered but not yet shown is dropped along with the old angle, or the disc would jump
    // by it on its next step.
    discDegrees_ = 0;
    tweens.scale(*cd, kCdFromScale, 0);
    // On a screen 1000 high the disc starts at y = -1100 and rises to -36 in 1 s. The shrink waits
    // 1.2 s, so it begins 0.2 s after the rise ends.
    tweens.moveLocalY(*cd, kCdStartFactor * static_cast<float>(engine().screenHeight()), 0);
    tweens.moveLocalY(*cd, kCdY, kCdRiseSeconds).ease(Ease::OutQuint);
    tweens.scale(*cd, 1, kCdShrinkSeconds).ease(Ease::OutQuint).delay(kCdShrinkDelay);
  }
}

void AudioContainer::start() {
  // Missing parts are said once here; every operation then skips what is not there.
  Lookup need("AudioContainer", "start");
  need.field(audioSource, "audioSource");
  need.field(contentContainer, "contentContainer");
  if (auto* image = cd ? cd->get<UiImage>() : nullptr) image->setSprite(AssetPaths::disc(BookInfo::bookNumber));
  isPlay = false;
  if (greenDot) greenDot->setActive(false);
}

// [SECTION] Per frame

void AudioContainer::update() {
  if (!audioSource) return;
  if (isPlay) {
    float length = audioSource->clipLength();
    // A clip of length 0 has no position to show: the slider stays where it is.
    if (!slide && slider && length > 0) slider->setValue(audioSource->time() / length);
    if (audioSource->clipReady() && timeTxt) {
      std::string shown = formatMinutesSeconds(audioSource->time()) + " / " + formatMinutesSeconds(length);
      if (shown != timeTxt->text) {
        timeTxt->text = std::move(shown);
        engine().markChanged();
      }
    }
  }
  // This asks the source rather than isPlay: holding the slider pauses the sound but leaves isPlay
  // set, and the disc rests meanwhile.
  if (audioSource->isPlaying() && cd) turnDisc();
}

void AudioContainer::turnDisc() {
  // The disc turns once its rim would move about a pixel on screen, every few frames at ten
  // degrees a second: a smaller turn shows nothing new but costs the disc's redraw.
  discDegrees_ += kCdDegreesPerSecond * engine().deltaTime();
  Vec2 size;
  // One pixel at the rim is 1 / radius radians: a disc 200 pixels across has radius 100, so the
  // step is about 0.57 degrees, reached every 0.057 s. The floor of 1 avoids dividing by zero.
  // With no pixel size the step is 0 and every call turns the disc.
  float step = CanvasRect::pixelSize(*cd, cd->localScale(), engine().pixelsPerUnit(), size)
                   ? kRadToDeg / std::max(0.5f * std::max(size.x, size.y), 1.0f)
                   : 0;
  if (discDegrees_ >= step) {
    // Clockwise on screen: about -z of the disc's own space.
    cd->setLocalRotation(cd->localRotation() * quatFromAxisAngle({0, 0, -1}, discDegrees_));
    discDegrees_ = 0;
  }
  if (step > 0) engine().keepRunning((step - discDegrees_) / kCdDegreesPerSecond + Engine::kWakeSlack);
}

// [SECTION] Rows and transport

void AudioContainer::setPlaying(bool on) {
  isPlay = on;
  if (greenDot) greenDot->setActive(on);
}

void AudioContainer::playFromStart(const AudioItem& item) {
  if (!audioSource) return;
  audioSource->setClipPath(item.audioURL);
  // Rewinding explicitly makes a tap on the row already playing start it over.
  audioSource->setTime(0);
  audioSource->play();
}

void AudioContainer::clickAudioItem(SceneNode* obj) {
  auto* item = obj ? obj->get<AudioItem>() : nullptr;
  if (!item) return;
  setPlaying(true);
  playFromStart(*item);
  buttonAct(item->id);
  changePlayImage("play");
  changeTxt();
}

void AudioContainer::buttonAct(int index) {
  debugLog("click : " + std::to_string(index));
  SceneNode* row = contentContainer ? contentContainer->child(index) : nullptr;
  if (!row) return;
  // The old row is reset before the new one is lit; in the reverse order, choosing the current row
  // again would leave it unlit. An index without a row has already returned and keeps the
  // selection.
  if (currentItem) {
    setChildActive(currentItem, "bg", true);
    setChildActive(currentItem, "overBg", false);
  }
  setChildActive(row, "bg", false);
  setChildActive(row, "overBg", true);
  currentItem = row;
}

void AudioContainer::changePlayImage(const std::string& str) {
  const char* face = str == "play" ? "audio/pause" : str == "pause" ? "audio/play" : nullptr;
  SceneNode* button = playerContainer ? playerContainer->findChild("play") : nullptr;
  if (auto* image = button ? button->get<UiImage>() : nullptr; image && face) image->setSprite(face);
}

void AudioContainer::changeTxt() {
  if (UiText* title = childText(currentItem, "Title"); title && track) track->text = title->text;
}

void AudioContainer::clickPlay() {
  // Before anything is selected, play acts as a tap on the first row; with an empty list it does
  // nothing.
  if (!currentItem) {
    if (SceneNode* first = contentContainer ? contentContainer->child(0) : nullptr) clickAudioItem(first);
    return;
  }
  if (!audioSource) return;
  if (isPlay) {
    audioSource->pause();
    setPlaying(false);
    changePlayImage("pause");
  } else {
    audioSource->play();
    setPlaying(true);
    changePlayImage("play");
  }
}

void AudioContainer::clickNext() {
  auto* item = currentItem ? currentItem->get<AudioItem>() : nullptr;
  if (!item) return;
  debugLog(std::to_string(item->id) + " : " + std::to_string(itemTotal - 1));
  skipTo(item->id >= itemTotal - 1 ? 0 : item->id + 1);  // from the last track to the intro
}

void AudioContainer::clickPrev() {
  auto* item = currentItem ? currentItem->get<AudioItem>() : nullptr;
  if (!item) return;
  skipTo(item->id <= 0 ? itemTotal - 1 : item->id - 1);  // from the intro to the last track
}

void AudioContainer::skipTo(int index) {
  setPlaying(true);
  if (audioSource) audioSource->stop();
  // This comes before the steps below because the row to play and the title to show are both taken
  // from currentItem.
  buttonAct(index);
  if (auto* item = currentItem ? currentItem->get<AudioItem>() : nullptr) playFromStart(*item);
  changePlayImage("play");
  changeTxt();
}

void AudioContainer::clickStop() {
  if (!currentItem) return;
  setPlaying(false);
  // The slider is set by hand because update stops moving it once isPlay is false. currentItem
  // stays, so the next play repeats this row.
  if (slider) slider->setValue(0);
  if (audioSource) {
    audioSource->setTime(0);
    audioSource->stop();
  }
  changePlayImage("pause");
}

// [SECTION] Seeking

void AudioContainer::sliderPointerDown() {
  // Seeking needs a loaded clip, so a press with nothing selected first starts row 0; without rows
  // it returns before slide is set.
  if (!currentItem) {
    SceneNode* first = contentContainer ? contentContainer->child(0) : nullptr;
    if (!first) return;
    clickAudioItem(first);
  }
  // An earlier release's delayCall must not end this press's seek.
  cancelInvoke("delayCall");
  slide = true;
  if (audioSource) audioSource->pause();
}

void AudioContainer::sliderPointerUp() {
  float length = audioSource ? audioSource->clipLength() : 0.0f;
  float t = (slider ? slider->value() : 0.0f) * length;
  debugLog("audioSource.clip.length : " + formatFloat(length));
  debugLog("time : " + formatFloat(t));
  // At slider value 1 the product equals the length exactly, so the comparison needs no tolerance.
  // A value of 0.25 on a 120 s clip gives 30 s and plays on from there. Without a source both
  // sides are 0 and this branch runs too.
  if (t == length) {
    // Released at the right end: stop and rewind, as the stop button does.
    if (audioSource) {
      audioSource->setTime(0);
      audioSource->stop();
    }
    if (slider) slider->setValue(0);
    setPlaying(false);
    changePlayImage("pause");
  } else {
    if (audioSource) {
      audioSource->setTime(t);
      audioSource->play();
    }
    // The release plays, so the player counts as playing again (dot, slider and time follow).
    setPlaying(true);
    changePlayImage("play");
  }
  // slide stays true for another 0.2 s, so update cannot pull the slider back before the source
  // has taken the new time.
  invoke("delayCall", kSeekSettle);
}

void AudioContainer::delayCall() { slide = false; }

void AudioContainer::clickClose() { node().destroy(); }

void AudioContainer::describe(ComponentTypeBuilder<AudioContainer>& t) {
  t.field("dim", &AudioContainer::dim)
      .field("Image", &AudioContainer::Image)
      .field("cd", &AudioContainer::cd)
      .field("playerContainer", &AudioContainer::playerContainer)
      .field("track", &AudioContainer::track)
      .field("greenDot", &AudioContainer::greenDot)
      .field("contentContainer", &AudioContainer::contentContainer)
      .field("audioSource", &AudioContainer::audioSource)
      .field("timeTxt", &AudioContainer::timeTxt)
      .field("slider", &AudioContainer::slider)
      .method("init", &AudioContainer::init)
      .method("clickAudioItem", &AudioContainer::clickAudioItem)
      .method("clickPlay", &AudioContainer::clickPlay)
      .method("clickStop", &AudioContainer::clickStop)
      .method("clickNext", &AudioContainer::clickNext)
      .method("clickPrev", &AudioContainer::clickPrev)
      .method("sliderPointerDown", &AudioContainer::sliderPointerDown)
      .method("sliderPointerUp", &AudioContainer::sliderPointerUp)
      .method("clickClose", &AudioContainer::clickClose)
      .method("buttonAct", &AudioContainer::buttonAct)
      .method("changePlayImage", &AudioContainer::changePlayImage)
      .method("changeTxt", &AudioContainer::changeTxt)
      .method("delayCall", &AudioContainer::delayCall);
}
