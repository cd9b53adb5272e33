/*
 * Gives a page's scripts their browser globals in two layers: a JavaScript prelude that builds
 * window, events, location, storage and messaging, and a set of native functions it calls.
 * installPageGlobals() collects those functions in an object, evaluates the prelude to a function
 * and calls it with that object and the message handler names. A call such as
 * localStorage.getItem() then runs through the prelude, which turns its arguments into strings,
 * and a closure made by hostFunction(), which locks the host and calls its method. The prelude
 * keeps event listeners itself; address, cookies and stored items are asked of the host on every
 * read.
 */
#include "platform/web/PageGlobals.hpp"

#include "JavascriptRuntime/JSCall.hpp"
#include "JavascriptRuntime/JSContext.hpp"

namespace platform::web::detail {

namespace {

// Runs once per document, before its own scripts; `host` is reachable only
// through these closures.
constexpr const char* kPageGlobalsScript = R"JS((function (host, handlerNames) {
  const g = globalThis;
  g.window = g;
  g.self = g;
  g.top = g;
  class Event {
    constructor(type, init) {
      this.type = String(type);
      this.bubbles = !!(init && init.bubbles);
      this.cancelable = !!(init && init.cancelable);
      this.defaultPrevented = false;
      this.target = null;
    }
    preventDefault() { if (this.cancelable) this.defaultPrevented = true; }
    stopPropagation() {}
  }
  class CustomEvent extends Event {
    constructor(type, init) {
      super(type, init);
      this.detail = init && 'detail' in init ? init.detail : null;
    }
  }
  class MouseEvent extends Event {
    constructor(type, init) {
      super(type, init);
      const i = init || {};
      this.clientX = i.clientX || 0;
      this.clientY = i.clientY || 0;
      this.button = i.button || 0;
    }
  }
  function makeEventTarget(target) {
    const listeners = new Map();
    target.addEventListener = function (type, listener) {
      if (typeof listener !== 'function' && !(listener && typeof listener.handleEvent === 'function')) return;
      const list = listeners.get(type) || [];
      if (!list.includes(listener)) list.push(listener);
      listeners.set(type, list);
    };
    target.removeEventListener = function (type, listener) {
      const list = listeners.get(type);
      if (list) listeners.set(type, list.filter((l) => l !== listener));
    };
    target.dispatchEvent = function (event) {
      if (!(event instanceof Event)) throw new TypeError('dispatchEvent needs an Event');
      event.target = target;
      const handlers = (listeners.get(event.type) || []).slice();
      const property = target['on' + event.type];
      if (typeof property === 'function') handlers.push(property);
      for (const listener of handlers) {
        try {
          if (typeof listener === 'function') listener.call(target, event);
          else listener.handleEvent(event);
        } catch (error) {
          host.reportError(String(error && error.message !== undefined ? error.message : error));
        }
      }
      return !event.defaultPrevented;
    };
  }
  g.Event = Event;
  g.CustomEvent = CustomEvent;
  g.MouseEvent = MouseEvent;
  makeEventTarget(g);

  const parsed = () => new URL(host.href());
  const location = {
    assign(url) { host.navigate(String(url), false); },
    replace(url) { host.navigate(String(url), true); },
    reload() { host.reload(); },
    toString() { return host.href(); },
  };
  Object.defineProperty(location, 'href', { get: () => host.href(), set: (v) => host.navigate(String(v), false), enumerable: true });
  for (const part of ['protocol', 'host', 'hostname', 'port', 'pathname', 'search', 'hash', 'origin']) {
    Object.defineProperty(location, part, { get: () => parsed()[part], enumerable: true });
  }
  Object.defineProperty(g, 'location', { get: () => location, set: (v) => host.navigate(String(v), false) });

  const doc = { readyState: 'complete' };
  makeEventTarget(doc);
  Object.defineProperty(doc, 'cookie', { get: () => host.cookie(), set: (v) => host.setCookie(String(v)) });
  Object.defineProperty(doc, 'location', { get: () => location });
  g.document = doc;

  const navigatorObject = {};
  Object.defineProperty(navigatorObject, 'userAgent', { get: () => host.userAgent() });
  g.navigator = navigatorObject;

  const storage = {
    getItem(key) { const v = host.storageItem(String(key)); return v === undefined ? null : v; },
    setItem(key, value) { host.setStorageItem(String(key), String(value)); },
    removeItem(key) { host.removeStorageItem(String(key)); },
    clear() { host.clearStorage(); },
    key(index) { const keys = host.storageKeys(); return index >= 0 && index < keys.length ? keys[index] : null; },
  };
  Object.defineProperty(storage, 'length', { get: () => host.storageKeys().length });
  Object.defineProperty(g, 'localStorage', { get: () => storage });

  g.alert = (message) => { host.alert(message === undefined ? '' : String(message)); };
  g.confirm = (message) => host.confirm(message === undefined ? '' : String(message));
  g.open = (url) => { host.open(url === undefined ? '' : String(url)); return null; };

  // The platform hands native code the body's description, not JSON.
  const plain = /^[A-Za-z0-9_.$]+$/;
  function describe(value, depth) {
    const pad = '    '.repeat(depth + 1), close = '    '.repeat(depth);
    if (value === null) return '<null>';
    if (value === undefined) return '(null)';
    if (typeof value === 'boolean') return value ? '1' : '0';
    if (typeof value === 'number') return String(value);
    if (typeof value === 'string') return depth < 0 || plain.test(value) ? value : JSON.stringify(value);
    if (Array.isArray(value)) {
      if (value.length === 0) return '(\n' + close + ')';
      return '(\n' + value.map((v) => pad + describe(v, depth + 1)).join(',\n') + '\n' + close + ')';
    }
    if (typeof value === 'object') {
      const keys = Object.keys(value).sort();
      return '{\n' + keys.map((k) => pad + (plain.test(k) ? k : JSON.stringify(k)) + ' = ' + describe(value[k], depth + 1) + ';').join('\n') +
        (keys.length ? '\n' : '') + close + '}';
    }
    return String(value);
  }
  const handlers = {};
  for (const name of handlerNames) {
    handlers[name] = { postMessage(body) { host.post(name, typeof body === 'string' ? body : describe(body, 0)); } };
  }
  g.webkit = { messageHandlers: handlers };
}))JS";

using JavascriptRuntime::JSCall;
using JavascriptRuntime::JSContext;
using JavascriptRuntime::JSValue;

// Wraps `body` as a script function that first turns the weak host into a usable reference. The
// closure must stay weak: the frame owns the runtime that owns these functions, so a strong
// pointer here would close a cycle and keep the frame alive.
template <class Body>
JSValue hostFunction(JSContext& context, const char* name, std::weak_ptr<PageScriptHost> host, Body body) {
    return context.makeFunction(name, [host, body](JSCall& call) -> JSValue {
        // Held for the whole call, because a body such as navigate can lead to the frame being
        // released while it is still running.
        auto held = host.lock();
        if (!held) return call.context().makeUndefined();
        return body(*held, call);
    });
}

// The prelude passes its text arguments through String() or as strings of its own making, so what
// arrives here is already text.
std::string argumentText(JSCall& call, std::size_t index) { return call.argument(index).toString(); }

}  // namespace

// Call it once on a fresh context, before the page's scripts. The native object is passed only as
// an argument and never set as a global. The handler names are copied into the page here, so names
// added later do not appear in this document.
void installPageGlobals(JSContext& context, std::weak_ptr<PageScriptHost> host, const std::vector<std::string>& handlerNames) {
    JSValue object = context.makeObject();
    // The name is both the property and the function's own name, and it has to match the `host.`
    // call in the prelude exactly. A mismatch still compiles and shows up only when a script makes
    // that call.
    const auto set = [&](const char* name, auto body) { object.setProperty(name, hostFunction(context, name, host, body)); };
    set("href", [](PageScriptHost& h, JSCall& call) { return call.context().makeString(h.href()); });
    set("navigate", [](PageScriptHost& h, JSCall& call) {
        // The second argument is true for location.replace() and false for assign() and for
        // setting href or location.
        h.navigate(argumentText(call, 0), call.argument(1).toBool());
        return call.context().makeUndefined();
    });
    set("reload", [](PageScriptHost& h, JSCall& call) {
        h.reload();
        return call.context().makeUndefined();
    });
    set("userAgent", [](PageScriptHost& h, JSCall& call) { return call.context().makeString(h.userAgent()); });
    set("cookie", [](PageScriptHost& h, JSCall& call) { return call.context().makeString(h.cookie()); });
    set("setCookie", [](PageScriptHost& h, JSCall& call) {
        h.setCookie(argumentText(call, 0));
        return call.context().makeUndefined();
    });
    set("storageItem", [](PageScriptHost& h, JSCall& call) {
        const auto value = h.storageItem(argumentText(call, 0));
        // Tests whether a value exists, not whether it has text: a stored empty string comes back
        // as an empty string, while a missing key becomes undefined, which getItem() turns into
        // null.
        return value ? call.context().makeString(*value) : call.context().makeUndefined();
    });
    set("setStorageItem", [](PageScriptHost& h, JSCall& call) {
        h.setStorageItem(argumentText(call, 0), argumentText(call, 1));
        return call.context().makeUndefined();
    });
    set("removeStorageItem", [](PageScriptHost& h, JSCall& call) {
        h.removeStorageItem(argumentText(call, 0));
        return call.context().makeUndefined();
    });
    set("clearStorage", [](PageScriptHost& h, JSCall& call) {
        h.clearStorage();
        return call.context().makeUndefined();
    });
    set("storageKeys", [](PageScriptHost& h, JSCall& call) {
        std::vector<JSValue> keys;
        // Builds a new array on every call. localStorage.length and localStorage.key(i) each come
        // through here, so a script that loops over the keys sees changes made between two steps.
        for (const auto& key : h.storageKeys()) keys.push_back(call.context().makeString(key));
        return call.context().makeArray(keys);
    });
    set("alert", [](PageScriptHost& h, JSCall& call) {
        h.alert(argumentText(call, 0));
        return call.context().makeUndefined();
    });
    set("confirm", [](PageScriptHost& h, JSCall& call) { return call.context().makeBoolean(h.confirm(argumentText(call, 0))); });
    set("open", [](PageScriptHost& h, JSCall& call) {
        h.open(argumentText(call, 0));
        return call.context().makeUndefined();
    });
    set("post", [](PageScriptHost& h, JSCall& call) {
        // The body is text by now. Strings pass unchanged and other values go through describe(),
        // which sorts object keys and writes booleans as digits: {b: 1, a: true} becomes a brace,
        // the indented lines "a = 1;" and "b = 1;", and a closing brace.
        h.post(argumentText(call, 0), argumentText(call, 1));
        return call.context().makeUndefined();
    });
    set("reportError", [](PageScriptHost& h, JSCall& call) {
        // Reached when an event listener throws: dispatchEvent() catches the error, reports it
        // here and goes on with the remaining listeners.
        h.reportError(argumentText(call, 0));
        return call.context().makeUndefined();
    });
    std::vector<JSValue> names;
    for (const auto& name : handlerNames) names.push_back(context.makeString(name));
    // The script is one parenthesised function expression, so evaluating it only yields the
    // function. Nothing is installed until the call below.
    JSValue install = context.evaluateScript(kPageGlobalsScript, "page-globals.js");
    install.call({object, context.makeArray(names)});
}

}  // namespace platform::web::detail
