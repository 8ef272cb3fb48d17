#pragma once
// TopContent: dresses the main screen's top bar for the book at start: the background takes the
// book's colour, the logo the book's logo picture, and the bar's animation runs at 0.4 speed.

#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"

class Animator;

class TopContent : public Component {
 public:
  // Filled in the scene, in this order.
  SceneNode* bg = nullptr;    // a UiImage whose colour is set
  SceneNode* logo = nullptr;  // a UiImage
  Animator* ani = nullptr;
  /// Background colours by book number, as HTML colour strings.
  std::vector<std::string> color{"#ef4d4b", "#00aeef", "#39b54a", "#f0588d", "#4065b3", "#00a2ad", "#a13d96"};

  static constexpr float kAnimationSpeed = 0.4f;

  /// A book number without a colour ends here, before the bar is coloured or the logo set.
  void start() override;

  static void describe(ComponentTypeBuilder<TopContent>& t);
};
