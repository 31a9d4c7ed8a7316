#pragma once

// Single-instance components. Two accessors, easy to mix up:
//   Singleton<T>::Instance()      finds the instance or MAKES ONE on a new object when there is
//                                 none; calling it from a scene or level that should not have a
//                                 T leaves a stray manager behind.
//   Singleton<T>::FindInstance()  finds, never makes; also sees objects of a scene still being
//                                 created (not active yet). Lookups during a scene's creation, and
//                                 any "is there one?" question, must use this one.
//
// Most managers derive from Singleton<T>:
//
//     class AdsManager : public Singleton<AdsManager> { ... };
//
// Instance() looks for the registered instance, then the first active one in the loaded scenes.
// A later copy (a scene with a kept-alive manager loaded again) removes its whole object in its
// creation step, so the first copy survives.
// Subclasses extend OnCreatedEvent, Start, OnDisable or OnDestroy, never Awake.

#include <string>

#include "platform/engine/core/Application.h"
#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/log/Log.h"

template <class T>
class SingletonBase : public engine::Behaviour {
public:
    void Awake() override {}
};

class ISingelton {
public:
    virtual ~ISingelton() = default;
    virtual bool IsSingletonLogsEnabled() const = 0;
    virtual void SetIsSingletonLogsEnabled(bool enabled) = 0;
};

template <class T>
class Singleton : public SingletonBase<T>, public ISingelton {
public:
    static inline engine::Ref<T> s_Instance;

    // While the application quits the accessor never makes an instance.
    static bool applicationIsQuitting() { return engine::Application::isQuitting(); }

    bool DontDestroyLoad = false;
    std::string emptyTitle;

    static T* Instance();
    // The instance, registered or still in a scene being created (its object not active yet),
    // without ever making one: what a lookup during a scene's creation must use.
    static T* FindInstance();
    static bool IsInstanceNull() { return !s_Instance; }

    bool IsSingletonLogsEnabled() const override { return m_IsSingletonLogsEnabled; }
    void SetIsSingletonLogsEnabled(bool enabled) override { m_IsSingletonLogsEnabled = enabled; }

    void Fields(engine::FieldVisitor& v) override {
        SingletonBase<T>::Fields(v);
        v.Field("DontDestroyLoad", DontDestroyLoad);
        v.Field("m_IsSingletonLogsEnabled", m_IsSingletonLogsEnabled);
        v.Field("emptyTitle", emptyTitle);
    }

    void Awake() final;
    void Start() override {}
    void OnDisable() override {}
    void OnDestroy() override {}

protected:
    virtual void OnCreatedEvent() {}
    void setDontDestroyOnLoad();

private:
    static std::string FullTypeName() { return engine::ReadableTypeName(typeid(T)); }

    bool m_IsSingletonLogsEnabled = false;
    bool m_IsDestroyed = false;
};

template <class T>
T* Singleton<T>::Instance() {
    if (T* live = s_Instance.get()) {
        return live;
    }
    engine::Engine* engine = engine::Engine::Current();
    if (engine == nullptr) {
        return nullptr;
    }
    T* found = engine->FindObjectOfType<T>();
    s_Instance = found;
    if (!s_Instance) {
        if (applicationIsQuitting()) {
            engine::Log::Warning("[Singleton] IsQuitting Instance '" + FullTypeName() +
                                 "' is null, returning.");
            return nullptr;
        }
        engine::GameObject& object = engine->CreateGameObject();
        s_Instance = &object.AddComponent<T>();
        object.SetName("[Singleton] " + FullTypeName());
        engine::Log::Info("[Singleton] An instance of '" + FullTypeName() +
                          "' was created: " + object.Description());
    } else if (found->IsSingletonLogsEnabled()) {
        engine::Log::Info("[Singleton] Found instance of '" + FullTypeName() +
                          "': " + found->gameObject().name());
    }
    return s_Instance.get();
}

template <class T>
T* Singleton<T>::FindInstance() {
    if (T* live = s_Instance.get()) {
        return live;
    }
    const engine::Engine* engine = engine::Engine::Current();
    return engine != nullptr ? engine->FindObjectOfType<T>(engine::IncludeInactive::Yes) : nullptr;
}

template <class T>
void Singleton<T>::Awake() {
    if (!s_Instance) {
        s_Instance = this->gameObject().template GetComponent<T>();
    } else if (s_Instance.get() != static_cast<T*>(this)) {
        m_IsDestroyed = true;
        this->engine().Destroy(this->gameObject());
        return;
    }
    if (DontDestroyLoad) {
        setDontDestroyOnLoad();
    }
    OnCreatedEvent();
}

template <class T>
void Singleton<T>::setDontDestroyOnLoad() {
    DontDestroyLoad = true;
    if (this->transform().parent() != nullptr) {
        this->transform().SetParent(nullptr);
    }
    this->engine().DontDestroyOnLoad(this->gameObject());
}
