#include "engine/scene/Scene.h"

#include "engine/Engine.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Screen.h"

namespace velmora {

Scene::Scene() : root(new Node), canvas(&root->AddChild("Canvas")) {
  canvas->SetSize({Screen::WIDTH, Screen::MIN_HEIGHT});
  canvas->SetScale(Screen::WORLD_PER_CANVAS_UNIT);
}

Scene& Scene::Current() { return Engine::Current().GetScene(); }

template <class Hook>
void Scene::NotifyAll(Hook hook) {
  for (Component* component : root->ComponentsBelow(Hidden::Skip)) {
    if (component->isCreated) Guarded([&] { hook(*component); });
  }
}

void Scene::NotifyFocus(bool hasFocus) {
  NotifyAll([&](Component& component) { component.OnFocus(hasFocus); });
}

void Scene::NotifyPause(bool isPaused) {
  NotifyAll([&](Component& component) { component.OnPause(isPaused); });
}

void Scene::RunFrameHooks() {
  // Both loops go by index, since a hook may bring more components to life.
  for (std::size_t i = 0; i < framed.size(); ++i) {
    Component* component = framed[i].Get();
    if (component && component->isLive && !std::exchange(component->isStarted, true)) {
      Guarded([&] { component->OnStart(); });
    }
  }
  for (std::size_t i = 0; i < framed.size(); ++i) {
    Component* component = framed[i].Get();
    if (component && component->isLive && component->isStarted) Guarded([&] { component->OnFrame(); });
  }
  std::erase_if(framed, [](const Ref<Component>& component) {
    if (component) component->isListedForFrames = component->isLive && component->wantsFrames;
    return !component || !component->isListedForFrames;
  });
}

std::size_t Scene::DestroyDoomed() {
  std::size_t freed = 0;
  while (!doomedNodes.empty() || !doomedComponents.empty()) {
    const std::vector<Ref<Node>> nodes = std::exchange(doomedNodes, {});
    const std::vector<Ref<Component>> components = std::exchange(doomedComponents, {});

    // All hooks run, and the stopped routines unwind, before anything is freed.
    for (const Ref<Component>& component : components) {
      if (component) component->End();
    }
    for (const Ref<Node>& node : nodes) {
      if (!node) continue;
      for (Component* component : node->ComponentsBelow(Hidden::Include)) component->End();
    }
    // A hook may have put more below a doomed node.
    for (const Ref<Node>& node : nodes) {
      if (!node) continue;
      node->SetActive(false);
      for (Component* component : node->ComponentsBelow(Hidden::Include)) component->End();
    }
    Service<Scheduler>().Sweep();

    for (const Ref<Component>& component : components) {
      if (component) component->node->Remove(*component);
    }
    freed += components.size();
    for (const Ref<Node>& node : nodes) {
      if (!node) continue;
      freed += node->ComponentsBelow(Hidden::Include).size();
      node->Detach()->ExpireTree();
    }
  }
  return freed;
}

void Scene::Shutdown() {
  NotifyAll([](Component& component) { component.OnQuit(); });
  // A destroy hook may ask for a manager that was never made, which then needs destroying too, and may use
  // the canvas. So the canvas itself goes last.
  do {
    DestroyDoomed();
    for (const auto& child : root->Children()) {
      if (child.get() != canvas) child->Destroy();
    }
    for (const auto& child : canvas->Children()) child->Destroy();
  } while (!doomedNodes.empty());
  canvas->Destroy();
  DestroyDoomed();
}

}  // namespace velmora
