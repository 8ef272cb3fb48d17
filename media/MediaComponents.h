#pragma once
class ComponentRegistry;
/// Registers the video screen and the audio player by their scene names.
void registerMediaComponents(ComponentRegistry& registry);
