#pragma once
class ComponentRegistry;
/// Registers the main screen's components by their scene names.
void registerMainComponents(ComponentRegistry& registry);
