#pragma once
class ComponentRegistry;
/// Registers the flash-card deck and its cards by their scene names.
void registerFlashcardComponents(ComponentRegistry& registry);
