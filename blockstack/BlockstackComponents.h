#pragma once
class ComponentRegistry;
/// Registers the block stack game's components by their scene names.
void registerBlockstackComponents(ComponentRegistry& registry);
