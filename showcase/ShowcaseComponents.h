#pragma once
class ComponentRegistry;
/// Registers the effect showcase's components by their scene names.
void registerShowcaseComponents(ComponentRegistry& registry);
