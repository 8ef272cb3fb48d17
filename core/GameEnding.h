#pragma once
// The end of a game, the same in both word games: the complete sound plays, the "Text" of the
// result badge shows the score, the result title and the badge pop in (OutQuint, 0.5 s), the dim
// covers the game, and 3 s later the view's "replay" (a call by name) loads its scene anew, which
// opens on the game gate. What comes before (the block stack shrinks its question and score) is
// the game's own.

#include <string_view>

class Component;
class Lookup;
class SceneNode;
class SoundSource;

/// The parts of a game view that show its end; filled from the scene, any may be missing.
struct GameEnding {
  SoundSource* completeAudioSource = nullptr;
  SceneNode* resultTxt = nullptr;
  SceneNode* resultCircle = nullptr;
  SceneNode* dim = nullptr;

  static constexpr float kPopSeconds = 0.5f;
  static constexpr float kReplayDelay = 3;

  /// Shows the end of `view`'s game with `score`. A missing sound or result badge (or its text)
  /// writes one line through `need`; a missing title or dim is left out.
  void show(Component& view, const Lookup& need, int score) const;
};

/// Plays `source`; when it is not set, one line through `need`: "`field` is not set".
void playIfSet(SoundSource* source, const Lookup& need, std::string_view field);
