/*
 * Turns typed member pointers into type-erased functions, so that fields can be set and methods
 * called knowing only a name and a Component. add() creates a ComponentType, lets the class fill
 * it through a ComponentTypeBuilder, and then files it by name and by C++ type. The stored field
 * and method lambdas cast the Component back to its class C, so they must be run only on a
 * component of that kind. Values arrive as FieldValue or CallArg, and the target's static type
 * decides how they are unpacked.
 */
#pragma once
// The table of component kinds: how to make each, its fields (filled from scene files) and its
// methods callable by name (buttons, scheduled calls). Each component class describes itself with
//   static void describe(ComponentTypeBuilder<T>& t) { t.field("gateCanvas", &T::gateCanvas).method("clickLogo", &T::clickLogo); }
// and each folder registers its kinds with registry.add<T>("Name").

#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/base/Math.h"
#include "platform/scene/SceneNode.h"

// Must be a complete type wherever a FieldValue is copied or destroyed or a Calls field is
// registered.
struct CallBinding;

enum class FieldKind { Int, Float, Bool, String, Vec2, Vec3, Color, StringList, FloatList, NodeRef, ComponentRef, Calls };

/// A value read from a scene file, already checked against the field's kind.
using FieldValue = std::variant<std::monostate, double, bool, std::string, std::vector<double>,
                                std::vector<std::string>, SceneNode*, std::vector<CallBinding>>;

struct FieldInfo {
  std::string name;
  FieldKind kind;
  /// Stores the value; returns an error text (empty on success).
  std::function<std::string(Component&, const FieldValue&)> set;
};

using MethodFn = std::function<void(Component&, const CallArg&)>;

struct ComponentType {
  std::string name;
  std::function<std::unique_ptr<Component>()> create;
  std::vector<FieldInfo> fields;
  std::unordered_map<std::string, MethodFn> methods;

  const FieldInfo* field(std::string_view fieldName) const;
  const MethodFn* method(std::string_view methodName) const;
};

// Holds a reference to the ComponentType it fills, which must outlive the builder; the registering
// calls return the builder itself, so that they chain.
template <class C>
class ComponentTypeBuilder {
 public:
  explicit ComponentTypeBuilder(ComponentType& type) : type_(type) {}

  template <class V>
  ComponentTypeBuilder& field(const char* name, V C::*member) {
    FieldInfo info{name, kindOf<V>(), {}};
    info.set = [member](Component& c, const FieldValue& v) -> std::string {
      return assign(static_cast<C&>(c).*member, v);
    };
    // Appended without a check for duplicates: ComponentType::field() returns the first entry with
    // the name, whereas a repeated method name replaces the earlier entry.
    type_.fields.push_back(std::move(info));
    return *this;
  }

  /// A string field stored through a setter (a sprite path that must be looked up, say).
  ComponentTypeBuilder& property(const char* name, void (C::*setter)(const std::string&)) {
    FieldInfo info{name, FieldKind::String, {}};
    info.set = [setter](Component& c, const FieldValue& v) -> std::string {
      (static_cast<C&>(c).*setter)(std::get<std::string>(v));
      // The setter returns no result, so a property reports success whatever the setter did with
      // the string.
      return {};
    };
    type_.fields.push_back(std::move(info));
    return *this;
  }

  ComponentTypeBuilder& method(const char* name, void (C::*fn)()) {
    type_.methods[name] = [fn](Component& c, const CallArg&) { (static_cast<C&>(c).*fn)(); };
    return *this;
  }
  // The wrapper passes null when the argument is not a node, so a method registered this way must
  // accept null.
  ComponentTypeBuilder& method(const char* name, void (C::*fn)(SceneNode*)) {
    type_.methods[name] = [fn](Component& c, const CallArg& a) {
      auto* n = std::get_if<SceneNode*>(&a);
      (static_cast<C&>(c).*fn)(n ? *n : nullptr);
    };
    return *this;
  }
  // Accepts an int or a float, the float going through saturatedInt; anything else, even a string
  // of digits, becomes 0.
  ComponentTypeBuilder& method(const char* name, void (C::*fn)(int)) {
    type_.methods[name] = [fn](Component& c, const CallArg& a) {
      int v = 0;
      if (auto* i = std::get_if<int>(&a)) v = *i;
      else if (auto* f = std::get_if<float>(&a)) v = saturatedInt(*f);
      (static_cast<C&>(c).*fn)(v);
    };
    return *this;
  }
  ComponentTypeBuilder& method(const char* name, void (C::*fn)(const std::string&)) {
    type_.methods[name] = [fn](Component& c, const CallArg& a) {
      auto* s = std::get_if<std::string>(&a);
      (static_cast<C&>(c).*fn)(s ? *s : std::string());
    };
    return *this;
  }

 private:
  template <class V>
  static constexpr FieldKind kindOf() {
    // bool is tested first because it is also an integral type and would otherwise be reported as
    // Int.
    if constexpr (std::is_same_v<V, bool>) return FieldKind::Bool;
    else if constexpr (std::is_integral_v<V>) return FieldKind::Int;
    else if constexpr (std::is_floating_point_v<V>) return FieldKind::Float;
    else if constexpr (std::is_same_v<V, std::string>) return FieldKind::String;
    else if constexpr (std::is_same_v<V, Vec2>) return FieldKind::Vec2;
    else if constexpr (std::is_same_v<V, Vec3>) return FieldKind::Vec3;
    else if constexpr (std::is_same_v<V, Color>) return FieldKind::Color;
    else if constexpr (std::is_same_v<V, std::vector<std::string>>) return FieldKind::StringList;
    else if constexpr (std::is_same_v<V, std::vector<float>>) return FieldKind::FloatList;
    else if constexpr (std::is_same_v<V, SceneNode*>) return FieldKind::NodeRef;
    else if constexpr (std::is_same_v<V, std::vector<CallBinding>>) return FieldKind::Calls;
    else if constexpr (std::is_pointer_v<V>) {
      static_assert(std::is_base_of_v<Component, std::remove_pointer_t<V>>, "pointer fields refer to nodes or components");
      return FieldKind::ComponentRef;
    } else {
      // The condition depends on V, so it fails only when this branch is instantiated; a plain
      // false could reject the template itself.
      static_assert(sizeof(V) == 0, "unsupported field type");
    }
  }

  template <class V>
  static std::string assign(V& out, const FieldValue& v) {
    if constexpr (std::is_same_v<V, bool>) {
      out = std::get<bool>(v);
    } else if constexpr (std::is_integral_v<V>) {
      double d = std::get<double>(v);
      // Written as a negated in-range test so that NaN, which fails both comparisons, is refused
      // too. For a 32-bit int field 2147483648 is refused, while 2.7 passes and is truncated to 2
      // below.
      if (!(d >= static_cast<double>(std::numeric_limits<V>::min()) && d <= static_cast<double>(std::numeric_limits<V>::max())))
        return "the number is out of range";
      out = static_cast<V>(d);
    } else if constexpr (std::is_floating_point_v<V>) {
      double d = std::get<double>(v);
      if (!(std::abs(d) <= static_cast<double>(std::numeric_limits<V>::max()))) return "the number is out of range";
      out = static_cast<V>(d);
    } else if constexpr (std::is_same_v<V, std::string> || std::is_same_v<V, std::vector<std::string>> ||
                         std::is_same_v<V, std::vector<CallBinding>>) {
      out = std::get<V>(v);
    } else if constexpr (std::is_same_v<V, Vec2>) {
      const auto& a = std::get<std::vector<double>>(v);
      // Relies on the list already holding at least two numbers, as the branches below rely on
      // three for Vec3 and four for Color.
      out = {float(a[0]), float(a[1])};
    } else if constexpr (std::is_same_v<V, Vec3>) {
      const auto& a = std::get<std::vector<double>>(v);
      out = {float(a[0]), float(a[1]), float(a[2])};
    } else if constexpr (std::is_same_v<V, Color>) {
      const auto& a = std::get<std::vector<double>>(v);
      out = {float(a[0]), float(a[1]), float(a[2]), float(a[3])};
    } else if constexpr (std::is_same_v<V, std::vector<float>>) {
      out.clear();
      for (double d : std::get<std::vector<double>>(v)) out.push_back(static_cast<float>(d));
    } else if constexpr (std::is_same_v<V, SceneNode*>) {
      out = std::get<SceneNode*>(v);
    } else {
      using T = std::remove_pointer_t<V>;
      SceneNode* n = std::get<SceneNode*>(v);
      out = n ? n->get<T>() : nullptr;
      // A null node, or one without the component, leaves the field null and returns an error,
      // whereas a plain node field above takes null without complaint.
      if (!out) return "node '" + (n ? n->path() : std::string("?")) + "' has no component of the field's kind";
    }
    return {};
  }

  ComponentType& type_;
};

class ComponentRegistry {
 public:
  template <class C>
  ComponentTypeBuilder<C> add(const char* name) {
    auto type = std::make_unique<ComponentType>();
    type->name = name;
    type->create = [] { return std::make_unique<C>(); };
    ComponentTypeBuilder<C> builder(*type);
    // Every kind describes itself, even with nothing to say: an optional describe() that is
    // private or misspelt would otherwise drop all its fields and methods without a word.
    static_assert(requires { C::describe(builder); }, "a component needs a public static describe(ComponentTypeBuilder<T>&)");
    C::describe(builder);
    // The raw pointer is taken before ownership moves into byName_; the ComponentType stays at the
    // same heap address, so byType_ and the returned builder can refer to it.
    ComponentType* raw = type.get();
    byName_[type->name] = std::move(type);
    byType_[std::type_index(typeid(C))] = raw;
    return ComponentTypeBuilder<C>(*raw);
  }

  const ComponentType* find(std::string_view name) const;
  const ComponentType* find(const std::type_info& type) const;
  std::unique_ptr<Component> create(const ComponentType& type) const;

 private:
  // Owns the types that byType_ only points to; std::less<> lets find() search with a string_view
  // without building a string.
  std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> byName_;
  std::unordered_map<std::type_index, const ComponentType*> byType_;
};
