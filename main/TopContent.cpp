/*
 * Dresses the top bar for the current book in three steps, background colour, animation speed and
 * logo, where a failed lookup skips all the steps after it.
 */
#include "main/TopContent.h"

#include <string>

#include "platform/effects/Animator.h"
#include "core/AssetPaths.h"
#include "core/BookInfo.h"
#include "platform/base/Log.h"
#include "platform/scene/Lookup.h"
#include "platform/base/Math.h"
#include "platform/scene/SceneNode.h"
#include "platform/widgets/UiImage.h"

void TopContent::start() {
  Lookup need("TopContent", "start");
  int book = BookInfo::bookNumber;
  // Guards the index into color: with 7 entries, books 0 to 6 pass. On failure the bar keeps its
  // look.
  if (book < 0 || static_cast<size_t>(book) >= color.size()) {
    need.fail("no colour for book " + std::to_string(book));
    return;
  }
  // The parse's result is not checked: a string that does not parse gives (0, 0, 0, 0).
  Color c;
  parseHtmlColor(color[static_cast<size_t>(book)].c_str(), c);
  UiImage* back = need.component<UiImage>(need.field(bg, "bg"));
  if (!back) return;
  // Replaces the whole colour, alpha included.
  back->color = c;
  if (!need.field(ani, "ani")) return;
  ani->speed = kAnimationSpeed;
  if (UiImage* mark = need.component<UiImage>(need.field(logo, "logo"))) mark->setSprite(AssetPaths::topLogo(book));
}

void TopContent::describe(ComponentTypeBuilder<TopContent>& t) {
  t.field("bg", &TopContent::bg).field("logo", &TopContent::logo).field("ani", &TopContent::ani).field("color", &TopContent::color);
}
