/*
 * Poses and animates the cover, shadow, buttons and captions of the gate. baseSetting() puts them
 * into the state that startMotion() then tweens out of, so the two are called in that order. Both
 * stop at the first reference they can't resolve, and whatever they set or started before it stays
 * in effect.
 */
#include "main/GateContent.h"

#include <string>

#include "core/AssetPaths.h"
#include "core/BookInfo.h"
#include "platform/scene/Engine.h"
#include "platform/base/Log.h"
#include "platform/scene/Lookup.h"
#include "main/MainScript.h"
#include "platform/widgets/UiImage.h"
#include "platform/widgets/UiText.h"

namespace {

constexpr float kSeconds = 1;
// Delays come on top of kSeconds: the shadow ends at 0.6 + 1 = 1.6 s, the captions at 1 + 1 = 2 s.
constexpr float kShadowDelay = 0.6f;
constexpr float kCaptionDelay = 1;

}  // namespace

void GateContent::baseSetting() {
  Lookup need("GateContent", "baseSetting");
  UiImage* cover = need.component<UiImage>(need.field(book, "book"));
  if (!cover) return;
  cover->setSprite(AssetPaths::bookCover(BookInfo::bookNumber));
  book->setLocalPosition({book->localPosition().x, MainScript::hiddenY(), 0});  // above the screen
  if (!contentBtn || !AudioBtn) return need.fail("contentBtn or AudioBtn is not set");
  contentBtn->setLocalScale({0, 0, 0});
  AudioBtn->setLocalScale({0, 0, 0});
  if (!text || !text2) return need.fail("text or text2 is not set");
  Tweens& tw = engine().tweens();
  // These fades have zero duration but still go through the tween engine, unlike the position and
  // scales, which are written directly.
  tw.fade(*text, 0, 0);
  tw.fade(*text2, 0, 0);
  if (UiImage* shade = need.component<UiImage>(need.field(shadow, "shadow"))) tw.fade(*shade, 0, 0);
}

void GateContent::startMotion() {
  Lookup need("GateContent", "startMotion");
  if (!need.field(book, "book")) return;
  Tweens& tw = engine().tweens();
  tw.moveLocalY(*book, 0, kSeconds).ease(Ease::InOutQuint);
  UiImage* shade = need.component<UiImage>(need.field(shadow, "shadow"));
  if (!shade) return;
  tw.fade(*shade, 1, kSeconds).delay(kShadowDelay);
  // The cover and shadow tweens are already running here, so a missing button costs only the
  // buttons and captions.
  if (!contentBtn || !AudioBtn) return need.fail("contentBtn or AudioBtn is not set");
  tw.scale(*contentBtn, 1, kSeconds).ease(Ease::InOutQuint);
  tw.scale(*AudioBtn, 1, kSeconds).ease(Ease::InOutQuint);
  if (!text || !text2) return need.fail("text or text2 is not set");
  tw.fade(*text, 1, kSeconds).delay(kCaptionDelay);
  tw.fade(*text2, 1, kSeconds).delay(kCaptionDelay);
}

void GateContent::describe(ComponentTypeBuilder<GateContent>& t) {
  t.field("book", &GateContent::book)
      .field("shadow", &GateContent::shadow)
      .field("contentBtn", &GateContent::contentBtn)
      .field("AudioBtn", &GateContent::AudioBtn)
      .field("text", &GateContent::text)
      .field("text2", &GateContent::text2)
      .method("baseSetting", &GateContent::baseSetting)
      .method("startMotion", &GateContent::startMotion);
}
