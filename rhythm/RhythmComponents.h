#pragma once
class ComponentRegistry;
/// Registers the rhythm touch game's components by their scene names.
void registerRhythmComponents(ComponentRegistry& registry);
