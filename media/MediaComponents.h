#pragma once
class ComponentRegistry;
/// Registers the video screen, the audio player with its rows, and the list layout by their scene names.
void registerMediaComponents(ComponentRegistry& registry);
