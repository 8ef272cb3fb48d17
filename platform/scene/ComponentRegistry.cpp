/*
 * Looks up component kinds, fields and methods, answering null for an unknown one, and makes
 * components that know their kind.
 */
#include "platform/scene/ComponentRegistry.h"

const FieldInfo* ComponentType::field(std::string_view fieldName) const {
  for (auto& f : fields)
    if (f.name == fieldName) return &f;
  return nullptr;
}

const MethodFn* ComponentType::method(std::string_view methodName) const {
  auto it = methods.find(std::string(methodName));
  return it == methods.end() ? nullptr : &it->second;
}

const ComponentType* ComponentRegistry::find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second.get();
}

const ComponentType* ComponentRegistry::find(const std::type_info& type) const {
  auto it = byType_.find(std::type_index(type));
  return it == byType_.end() ? nullptr : it->second;
}

std::unique_ptr<Component> ComponentRegistry::create(const ComponentType& type) const {
  auto c = type.create();
  // Component::kind() and call() work from this pointer, so the type must outlive the component;
  // without this step no method could be called by name.
  c->type_ = &type;
  return c;
}
