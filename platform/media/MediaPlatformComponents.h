#pragma once
class ComponentRegistry;
/// Registers SoundSource and MoviePlayer by their scene names.
void registerMediaPlatformComponents(ComponentRegistry& registry);
