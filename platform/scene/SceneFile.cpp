/*
 * Turns scene and template JSON into a tree of nodes with their components and fields. A builder
 * works in two passes: build() makes nodes and sets plain values while queueing references and
 * call lists, and resolve() fills those in once the nodes they name exist. A template placed
 * inside another file gets its own builder, resolved before the placing file's changes are
 * applied. A faulty node, component or field is logged and skipped, so the rest of the file still
 * loads. The queues hold raw pointers into the tree, so resolve() must run while the tree is
 * alive.
 */
#include "platform/scene/SceneFile.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/scene/CallBinding.h"
#include "platform/scene/CanvasRect.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneNode.h"

using json = nlohmann::json;

namespace {

// Serves one file: label_ heads its log lines, scope_ is the node its "/" paths start from, and
// the queues hold only that file's references and calls.
class Builder {
 public:
  Builder(Engine& engine, std::string label) : engine_(engine), label_(std::move(label)) {}

  // Builds `j` under `parent` (or as a free root when parent is null) and returns the node.
  SceneNode* build(const json& j, SceneNode* parent, std::unique_ptr<SceneNode>* rootOut) {
    if (!j.is_object()) {
      fault(parent ? parent->path() : "(root)", "a node must be an object");
      return nullptr;
    }
    if (j.contains("template")) return instance(j, parent, rootOut);
    auto owned = std::make_unique<SceneNode>("Node");
    SceneNode* n = owned.get();
    // The node joins the tree before it is filled, so log lines about its contents can give its
    // full path. The parent then owns it; without a parent, rootOut must be non-null and takes it.
    if (parent) parent->addChild(std::move(owned));
    else *rootOut = std::move(owned);
    if (!scope_) scope_ = parent ? parent : n;
    // Must come before the components: a "rect" entry makes the CanvasRect that a CanvasRect
    // component entry then fills.
    place(j, *n);
    if (j.contains("components")) {
      if (j["components"].is_array())
        for (const json& c : j["components"]) component(c, *n);
      else fault(n->path(), "\"components\" must be a list");
    }
    children(j, *n);
    return n;
  }

  // Name, transform, active flag and rectangle: what a node and a placed template both take.
  void place(const json& j, SceneNode& n) {
    // The name is set first, so faults in the entries below are logged under it. A bad name is
    // logged under the parent instead.
    if (j.contains("name")) {
      if (j["name"].is_string()) n.setName(j["name"].get<std::string>());
      else fault(n.parent() ? n.parent()->path() : "(root)", "a node's \"name\" must be a string");
    }
    Vec3 v;
    if (j.contains("position") && vec3(j["position"], v, &n, "position")) n.setLocalPosition(v);
    if (j.contains("rotation") && vec3(j["rotation"], v, &n, "rotation")) n.setLocalEulerAngles(v);
    if (j.contains("scale") && vec3(j["scale"], v, &n, "scale")) n.setLocalScale(v);
    if (j.contains("active")) {
      if (j["active"].is_boolean()) n.setActive(j["active"].get<bool>());
      else fault(n.path(), "\"active\" must be true or false");
    }
    if (j.contains("rect")) rect(j["rect"], n);
  }

  void children(const json& j, SceneNode& n) {
    if (!j.contains("children")) return;
    if (j["children"].is_array())
      for (const json& c : j["children"]) build(c, &n, nullptr);
    else fault(n.path(), "\"children\" must be a list");
  }

  void setScope(SceneNode* scope) { scope_ = scope; }

  // A template placed in a scene: built by a builder of its own, so its paths start at its root.
  SceneNode* instance(const json& j, SceneNode* parent, std::unique_ptr<SceneNode>* rootOut) {
    std::string where = parent ? parent->path() : "(root)";
    if (!j["template"].is_string()) {
      fault(where, "\"template\" must be a template path");
      return nullptr;
    }
    std::string path = j["template"].get<std::string>();
    // Counts template levels, not node levels. The count passes on to the sub-builder, so eight
    // templates inside one another are built and a ninth is refused. Every exit takes the step
    // back, so templates side by side start from the same count.
    if (++depth_ > kMaxDepth) {
      fault(where, "templates nest too deep at \"" + path + "\"");
      --depth_;
      return nullptr;
    }
    const json* doc = static_cast<const json*>(engine_.templateJson(path));
    if (!doc) {
      fault(where, "no node template \"" + path + "\"");
      --depth_;
      return nullptr;
    }
    Builder sub(engine_, path);
    sub.depth_ = depth_;
    SceneNode* n = sub.build(*doc, parent, rootOut);
    --depth_;
    if (!n) return nullptr;
    // Under a parent, build() takes that parent as the scope. Moving it to the template's root
    // makes "/a" inside the template mean a child of that root, wherever the template is placed.
    sub.scope_ = n;
    // Runs before the placing file adds its children below, so none of them can answer to a path
    // written in the template.
    sub.resolve();
    // Laid over the template's own values: entries present here replace them, entries left out
    // keep them.
    place(j, *n);
    if (j.contains("components")) fault(n->path(), "components beside a template are not used");
    // Children given beside the template are the scene's own: their paths are the scene's.
    children(j, *n);
    return n;
  }

  // Second pass: references and call lists, once every node exists.
  void resolve() {
    for (auto& r : refs_) {
      SceneNode* target = find(r.self, r.path);
      if (!target) {
        fault(r.self->path(), std::string(r.component->kind()) + "." + r.field->name + ": no node at \"" + r.path + "\"");
        continue;
      }
      // An empty text from set() means the value was taken.
      std::string err = r.field->set(*r.component, FieldValue(target));
      if (!err.empty()) fault(r.self->path(), std::string(r.component->kind()) + "." + r.field->name + ": " + err);
    }
    for (auto& c : calls_) {
      std::vector<CallBinding> list;
      for (const json& call : c.list) {
        if (!call.is_object() || !call.contains("method") || !call["method"].is_string()) {
          fault(c.self->path(), "a call needs \"target\", \"component\" and \"method\"");
          continue;
        }
        // The JSON library throws when a string is read from another type, so both entries are
        // checked before they are read.
        if ((call.contains("target") && !call["target"].is_string()) ||
            (call.contains("component") && !call["component"].is_string())) {
          fault(c.self->path(), "a call's \"target\" and \"component\" must be strings");
          continue;
        }
        CallBinding b;
        // Without a "target" the call goes to the node whose component holds the list.
        std::string targetPath = call.contains("target") ? call["target"].get<std::string>() : ".";
        b.target = find(c.self, targetPath);
        b.component = call.contains("component") ? call["component"].get<std::string>() : "";
        b.method = call["method"].get<std::string>();
        if (!b.target) {
          fault(c.self->path(), "call " + b.component + "." + b.method + ": no node at \"" + targetPath + "\"");
          continue;
        }
        // A misspelt kind or method is said now, when the file loads, not at the child's tap; the
        // call is left out, so the tap is silent.
        const ComponentType* kind = engine_.registry().find(b.component);
        if (!kind) {
          fault(c.self->path(), "call " + b.component + "." + b.method + ": no component kind \"" + b.component + "\"");
          continue;
        }
        if (!kind->method(b.method)) {
          fault(c.self->path(), "call " + b.component + "." + b.method + ": " + b.component + " has no method \"" + b.method + "\"");
          continue;
        }
        if (call.contains("arg")) b.arg = arg(call["arg"], c.self);
        list.push_back(std::move(b));
      }
      // Faulty entries are simply absent, so the field may get a shorter or empty list; the rest
      // keep the file's order.
      c.field->set(*c.component, FieldValue(std::move(list)));
    }
  }

 private:
  // A reference field waiting for resolve(). The pointers own nothing, and the path is looked up
  // from `self` unless it starts with "/".
  struct Ref {
    Component* component;
    const FieldInfo* field;
    std::string path;
    SceneNode* self;
  };
  struct Calls {
    Component* component;
    const FieldInfo* field;
    json list;
    SceneNode* self;
  };

  // Writes "label: where: what". Inside a placed template the label is the template's path, so the
  // line names the file to correct.
  void fault(const std::string& where, const std::string& what) {
    engine_.log().write(label_ + ": " + where + ": " + what);
  }

  // "." is the node itself, "/" the scope, "/a/b" looks up "a/b" from the scope, and "a/b" starts
  // at `self`. Only called while resolving, when scope_ has its final value.
  SceneNode* find(SceneNode* self, const std::string& path) {
    if (path == ".") return self;
    if (!path.empty() && path[0] == '/') return path.size() == 1 ? scope_ : scope_->find(path.substr(1));
    return self->find(path);
  }

  // Accepts a list of exactly `n` numbers. After a false return `out` may hold old or partial
  // values and must not be used.
  static bool numbers(const json& j, size_t n, std::vector<double>& out) {
    if (!j.is_array() || j.size() != n) return false;
    out.clear();
    for (const json& x : j) {
      if (!x.is_number()) return false;
      out.push_back(x.get<double>());
    }
    return true;
  }

  bool vec3(const json& j, Vec3& out, SceneNode* n, const char* what) {
    std::vector<double> d;
    if (!numbers(j, 3, d)) {
      fault(n->path(), std::string("\"") + what + "\" must be three numbers");
      return false;
    }
    out = {float(d[0]), float(d[1]), float(d[2])};
    return true;
  }

  void rect(const json& j, SceneNode& n) {
    auto* r = n.get<CanvasRect>() ? n.get<CanvasRect>() : n.add<CanvasRect>();
    std::vector<double> d;
    // Leaves `out` untouched when the key is missing or faulty, so the rectangle keeps the value
    // it had.
    auto vec2 = [&](const char* key, Vec2& out) {
      if (!j.contains(key)) return false;
      if (!numbers(j[key], 2, d)) {
        fault(n.path(), std::string("rect \"") + key + "\" must be two numbers");
        return false;
      }
      out = {float(d[0]), float(d[1])};
      return true;
    };
    vec2("anchorMin", r->anchorMin);
    vec2("anchorMax", r->anchorMax);
    vec2("pivot", r->pivot);
    vec2("size", r->sizeDelta);
    Vec2 lo, hi, at;
    // Both offsets are read before either is tested. When only one is given, the other goes in as
    // a default Vec2.
    bool hasMin = vec2("offsetMin", lo), hasMax = vec2("offsetMax", hi);
    if (hasMin || hasMax) r->setOffsets(lo, hi);
    // Comes after the offsets, so an explicit position has the last word.
    if (vec2("anchoredPosition", at)) r->setAnchoredPosition(at);
  }

  CallArg arg(const json& j, SceneNode* self) {
    if (j.is_number()) {
      // A number the argument cannot hold is refused: narrowing it would give another value.
      double d = j.get<double>();
      // The way the number is written picks the type: 2 becomes an int, 2.0 a float. So 3000000000
      // is refused as above the int limit of 2147483647, and 1e39 as above the float limit of
      // about 3.4e38.
      bool whole = j.is_number_integer();
      bool fits = whole ? d >= double(std::numeric_limits<int>::min()) && d <= double(std::numeric_limits<int>::max())
                        : std::abs(d) <= double(std::numeric_limits<float>::max());
      if (!fits) {
        fault(self->path(), "call argument: the number is out of range");
        return {};
      }
      if (whole) return int(d);
      return float(d);
    }
    if (j.is_string()) return j.get<std::string>();
    if (j.is_object() && j.contains("ref") && j["ref"].is_string()) {
      SceneNode* n = find(self, j["ref"].get<std::string>());
      // The missing node is logged and the argument becomes a null node.
      if (!n) fault(self->path(), "call argument: no node at \"" + j["ref"].get<std::string>() + "\"");
      return n;
    }
    return {};
  }

  void component(const json& j, SceneNode& n) {
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) {
      fault(n.path(), "a component needs a \"type\"");
      return;
    }
    std::string kind = j["type"].get<std::string>();
    const ComponentType* type = engine_.registry().find(kind);
    if (!type) {
      fault(n.path(), "unknown component \"" + kind + "\"");
      return;
    }
    // A node's rect is made from its "rect" entry; a CanvasRect entry fills the same one.
    Component* c = kind == "CanvasRect" && n.get<CanvasRect>() ? n.get<CanvasRect>() : nullptr;
    if (!c) {
      auto made = engine_.registry().create(*type);
      c = n.attach(std::move(made));
    }
    // The JSON library keeps object keys sorted, so fields are set in alphabetical order, not in
    // the order written. No field's setter may count on the file's order.
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (it.key() == "type") continue;
      const FieldInfo* f = type->field(it.key());
      if (!f) {
        fault(n.path(), kind + " has no field \"" + it.key() + "\"");
        continue;
      }
      field(*c, *f, it.value(), n);
    }
  }

  // Checks the JSON against the field's kind, then hands it to the field's setter. A value of the
  // wrong kind is logged and the field keeps what it had. References and calls are only queued
  // here, since the nodes they name may not be built yet.
  void field(Component& c, const FieldInfo& f, const json& v, SceneNode& n) {
    auto wrong = [&](const char* expected) {
      fault(n.path(), std::string(c.kind()) + "." + f.name + ": expected " + expected);
    };
    std::vector<double> d;
    FieldValue value;
    switch (f.kind) {
      case FieldKind::Int:
        // A number written with a fraction part, even 3.0, is not an integer to the JSON library
        // and is refused.
        if (!v.is_number_integer()) return wrong("a whole number");
        value = v.get<double>();
        break;
      case FieldKind::Float:
        if (!v.is_number()) return wrong("a number");
        value = v.get<double>();
        break;
      case FieldKind::Bool:
        if (!v.is_boolean()) return wrong("true or false");
        value = v.get<bool>();
        break;
      case FieldKind::String:
        if (!v.is_string()) return wrong("a string");
        value = v.get<std::string>();
        break;
      case FieldKind::Vec2:
        if (!numbers(v, 2, d)) return wrong("two numbers");
        value = d;
        break;
      case FieldKind::Vec3:
        if (!numbers(v, 3, d)) return wrong("three numbers");
        value = d;
        break;
      case FieldKind::Color: {
        Color col;
        // A string must parse as a colour; otherwise a list is tried, first with four numbers,
        // then with three and an alpha of 1, so [1, 0, 0] becomes 1, 0, 0, 1.
        if (v.is_string() && parseHtmlColor(v.get<std::string>().c_str(), col)) value = std::vector<double>{col.r, col.g, col.b, col.a};
        else if (numbers(v, 4, d)) value = d;
        else if (numbers(v, 3, d)) value = std::vector<double>{d[0], d[1], d[2], 1.0};
        else return wrong("a colour (\"#rrggbb\" or [r, g, b, a])");
        break;
      }
      case FieldKind::StringList: {
        std::vector<std::string> list;
        if (!v.is_array()) return wrong("a list of strings");
        for (const json& x : v) {
          if (!x.is_string()) return wrong("a list of strings");
          list.push_back(x.get<std::string>());
        }
        value = std::move(list);
        break;
      }
      case FieldKind::FloatList:
        // Passing the list's own size lets any length through, so only the element types are
        // checked.
        if (!v.is_array() || !numbers(v, v.size(), d)) return wrong("a list of numbers");
        value = d;
        break;
      case FieldKind::NodeRef:
      case FieldKind::ComponentRef:
        // An explicit null leaves the field as it is, without a log line.
        if (v.is_null()) return;
        if (!v.is_object() || !v.contains("ref") || !v["ref"].is_string()) return wrong("a reference {\"ref\": path}");
        refs_.push_back({&c, &f, v["ref"].get<std::string>(), &n});
        return;
      case FieldKind::Calls:
        if (!v.is_array()) return wrong("a list of calls");
        calls_.push_back({&c, &f, v, &n});
        return;
    }
    std::string err = f.set(c, value);
    if (!err.empty()) fault(n.path(), std::string(c.kind()) + "." + f.name + ": " + err);
  }

  static constexpr int kMaxDepth = 8;  // a template that places itself cannot recurse forever

  Engine& engine_;
  std::string label_;
  SceneNode* scope_ = nullptr;
  int depth_ = 0;
  std::vector<Ref> refs_;
  std::vector<Calls> calls_;
};

// Scene and template files nest a few levels per node; this bound is far beyond any real file,
// and keeps the builder's recursion (and the node tree it makes) shallow.
constexpr int kMaxJsonDepth = 200;

// Parses `text`, refusing (one line to `log`, or the running engine's log when null, and a
// discarded value) what is not a JSON object or nests deeper than kMaxJsonDepth. The parser
// itself is iterative; the depth is checked as it goes.
json parseBounded(std::string_view text, const std::string& label, const char* what, Log* log) {
  auto say = [&](const std::string& line) { log ? log->write(line) : debugLog(line); };
  bool tooDeep = false;
  json doc = json::parse(
      text,
      [&](int depth, json::parse_event_t event, json&) {
        bool opens = event == json::parse_event_t::object_start || event == json::parse_event_t::array_start;
        // The outermost object opens at depth 0, so 200 levels pass and the opening of the 201st
        // is refused.
        if (opens && depth >= kMaxJsonDepth) tooDeep = true;
        return !tooDeep;  // keep nothing once refused
      },
      false);
  // Tested first: a refused document is no longer an object either, and the test below would
  // report it as invalid JSON.
  if (tooDeep) {
    say(label + ": the " + what + " nests deeper than " + std::to_string(kMaxJsonDepth) + " levels");
    return json(json::value_t::discarded);
  }
  if (doc.is_discarded() || !doc.is_object()) {
    say(label + ": the " + what + " is not valid JSON");
    return json(json::value_t::discarded);
  }
  return doc;
}

}  // namespace

// Always returns a root named `label`; when the text cannot be used, it has no children.
std::unique_ptr<SceneNode> buildSceneFile(Engine& engine, std::string_view text, const std::string& label) {
  auto root = std::make_unique<SceneNode>(label);
  json doc = parseBounded(text, label, "scene file", &engine.log());
  if (doc.is_discarded()) return root;
  Builder b(engine, label);
  b.setScope(root.get());
  if (doc.contains("nodes") && doc["nodes"].is_array())
    for (const json& n : doc["nodes"]) b.build(n, root.get(), nullptr);
  else engine.log().write(label + ": the scene file has no \"nodes\" list");
  // Runs after the whole node list, so a node may refer to one that comes later in the file.
  b.resolve();
  return root;
}

// The result is an nlohmann::json behind a void pointer, which the builders cast back to that
// type. The shared pointer still destroys it as json. Null when the text was refused.
std::shared_ptr<void> parseTemplate(std::string_view text, const std::string& label) {
  auto doc = std::make_shared<json>(parseBounded(text, label, "template file", nullptr));
  if (doc->is_discarded()) return nullptr;
  return doc;
}

// `doc` must be non-null and come from parseTemplate(). With no parent the new root is the scope,
// so "/" paths start there. Returns null when no root could be built, and then there is nothing to
// resolve.
std::unique_ptr<SceneNode> buildTemplate(Engine& engine, const void* doc, const std::string& label) {
  std::unique_ptr<SceneNode> root;
  Builder b(engine, label);
  b.build(*static_cast<const json*>(doc), nullptr, &root);
  if (root) b.resolve();
  return root;
}
