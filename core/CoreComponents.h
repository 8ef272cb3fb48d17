#pragma once
class ComponentRegistry;
/// Registers BookInfo, Loader and AndroidExit by their scene names.
void registerCoreComponents(ComponentRegistry& registry);
