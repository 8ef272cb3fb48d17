#include "main/GateContent.h"

#include <string>

#include "core/AssetPaths.h"
#include "core/BookInfo.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "main/MainScript.h"
#include "platform/UiImage.h"
#include "platform/UiText.h"

namespace {

constexpr float kSeconds = 1;
constexpr float kShadowDelay = 0.6f;
constexpr float kCaptionDelay = 1;

void complain(const char* method, const std::string& what) { debugLog(std::string("GateContent.") + method + ": " + what); }

UiImage* imageOf(SceneNode* node, const char* field, const char* method) {
  if (!node) {
    complain(method, std::string(field) + " is not set");
    return nullptr;
  }
  auto* image = node->get<UiImage>();
  if (!image) complain(method, "\"" + node->path() + "\" has no UiImage");
  return image;
}

}  // namespace

void GateContent::baseSetting() {
  UiImage* cover = imageOf(book, "book", "baseSetting");
  if (!cover) return;
  cover->setSprite(AssetPaths::bookCover(BookInfo::bookNumber));
  book->setLocalPosition({book->localPosition().x, MainScript::hiddenY(), 0});  // above the screen
  if (!contentBtn || !AudioBtn) return complain("baseSetting", "contentBtn or AudioBtn is not set");
  contentBtn->setLocalScale({0, 0, 0});
  AudioBtn->setLocalScale({0, 0, 0});
  if (!text || !text2) return complain("baseSetting", "text or text2 is not set");
  Tweens& tw = engine().tweens();
  tw.fade(*text, 0, 0);
  tw.fade(*text2, 0, 0);
  if (UiImage* shade = imageOf(shadow, "shadow", "baseSetting")) tw.fade(*shade, 0, 0);
}

void GateContent::startMotion() {
  if (!book) return complain("startMotion", "book is not set");
  Tweens& tw = engine().tweens();
  tw.moveLocalY(*book, 0, kSeconds).ease(Ease::InOutQuint);
  UiImage* shade = imageOf(shadow, "shadow", "startMotion");
  if (!shade) return;
  tw.fade(*shade, 1, kSeconds).delay(kShadowDelay);
  if (!contentBtn || !AudioBtn) return complain("startMotion", "contentBtn or AudioBtn is not set");
  tw.scale(*contentBtn, 1, kSeconds).ease(Ease::InOutQuint);
  tw.scale(*AudioBtn, 1, kSeconds).ease(Ease::InOutQuint);
  if (!text || !text2) return complain("startMotion", "text or text2 is not set");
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
