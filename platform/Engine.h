#pragma once
// The engine: the scene tree, named scenes, the frame, time, input, routines, tweens, audio and the
// render and UI models that a backend draws. One Engine per run (tests make their own).
//
// One frame, in this order (Frame):
//   input from the platform (queued before the call) -> presses, releases and UI clicks delivered ->
//   OnStart of components not yet started -> OnFrame of active components, in creation order ->
//   routines whose wait is over -> tweens advanced by the frame time -> audio delays ->
//   a requested scene load -> end-of-frame destruction -> attached run services told of the frame's end.
// The backend renders after Frame returns.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "platform/RoutineScheduler.h"
#include "platform/RunService.h"
#include "platform/render/Sprite.h"

namespace engine {

class TweenManager;
class AudioSystem;
class Camera;
class PointerDispatch;

// A template ("prefab"): fills a fresh root object with its components and children.
using Template = std::function<void(GameObject&)>;
// A scene: builds its objects into the engine.
using SceneBuilder = std::function<void(Engine&)>;

struct FrameTime {
    std::uint64_t frameCount = 0;  // frames completed before this one, then this one during Frame
    double time = 0;               // game time at the start of this frame's work, including its delta
    float deltaTime = 0;           // this frame's time, scaled
    float unscaledDeltaTime = 0;   // this frame's time, as measured
    float timeScale = 1;
};

class Engine {
public:
    explicit Engine(std::uint64_t seed = 0);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Objects. Both return an object already created: its components have run OnCreate.
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    GameObject& Instantiate(const Template& templ, GameObject* parent = nullptr, std::string name = "");
    // Depth-first search of every root, scene and persistent, for an object of that name.
    GameObject* Find(const std::string& name);
    // Components of a type, in creation order; includes inactive ones.
    template <class T>
    std::vector<T*> FindComponents() const {
        std::vector<T*> found;
        for (Component* c : components_)
            if (auto* t = dynamic_cast<T*>(c))
                found.push_back(t);
        return found;
    }
    std::size_t ObjectCount() const;

    // Scenes.
    void RegisterScene(const std::string& name, SceneBuilder builder);
    // Loads at the end of the current frame (or of the next one when called outside a frame).
    void LoadScene(const std::string& name);
    // Unloads the current scene and builds the named one at once; for start-up and tests.
    void LoadSceneNow(const std::string& name);
    const std::string& ActiveSceneName() const { return activeScene_; }

    // The frame.
    void Frame(float deltaTime);
    const FrameTime& Time() const { return time_; }
    void SetTimeScale(float scale) { time_.timeScale = scale; }
    bool InFrame() const { return inFrame_; }
    // Whether the last frame may have changed what is drawn: input, a tween under way or just ended, a
    // routine resumed or due in the next frame, an object started or destroyed, a scene loaded, a pause
    // or resume. While it stays false an application need not draw, and may sleep until its next input
    // or until SecondsUntilDue has passed.
    bool Changed() const { return changed_; }
    // Said by a component that moved something drawn in its own OnFrame (an endless pulse or spin): the
    // frame counts as changed, so that an application that sleeps while nothing changes keeps drawing it.
    void NoteDrawnChange() { drawnChange_ = true; }
    // Game seconds until the first timed routine or delayed sound is due (a very large number when none).
    double SecondsUntilDue() const;
    // Active components whose OnStart has not run yet (a scene loaded at the end of this frame): drawn
    // now, they would show before setting themselves up.
    bool StartsPending() const;
    // The operating system sent the application to the background (true) or brought it back. Every
    // report reaches the components; a backend that sees repeated events sends only the changes.
    void SendAppPause(bool paused);

    // Run services hear of every frame's end and every pause after the components; in attaching order.
    RunServiceAttachment AttachService(RunService& service) { return RunServiceAttachment(*this, service); }

    Input& GetInput() { return input_; }
    Random& GetRandom() { return random_; }
    TweenManager& Tweens() { return *tweens_; }
    AudioSystem& Audio() { return *audio_; }
    RoutineScheduler& Routines() { return routines_; }
    SpriteLibrary& Sprites() { return sprites_; }

    // Rendering model shared with the backend.
    void SetSortingLayers(std::vector<std::string> names);
    const std::vector<std::string>& SortingLayers() const { return sortingLayers_; }
    // The drawing position of a layer the scene data listed; any other name is a misuse and stops here.
    int SortingLayerIndex(const std::string& name) const;
    Vec2 ScreenSize() const { return screenSize_; }
    void SetScreenSize(Vec2 pixels) { screenSize_ = pixels; }
    float ScreenDpi() const { return screenDpi_; }
    void SetScreenDpi(float dpi) { screenDpi_ = dpi; }
    // The first active camera, or nullptr.
    Camera* MainCamera() const;

    // Roots of the scene and persistent roots, in creation order.
    std::vector<GameObject*> Roots() const;

private:
    friend class GameObject;
    friend class RunServiceAttachment;
    friend class Component;

    void Adopt(std::unique_ptr<GameObject> object);
    void Register(Component* component);
    void Unregister(Component* component);
    void CreateComponent(Component* component);
    void BeginBuild() { ++building_; }
    void EndBuild();
    void UnloadScene();
    void DestroyRequested();
    // Drops the slots of destroyed components and tells each component where it now is.
    void CompactComponents();
    void ForEachComponent(const std::function<void(Component&)>& fn);
    // Sets the component's entry of due_ from its state and its object's: active in the hierarchy and
    // started is due OnFrame, active and created but not started is due OnStart.
    void RefreshDue(const Component& component);
    void SetDue(std::size_t index, std::uint8_t due);
    // The first entry from i on, before end, due any of `what` (Due bits); end when there is none.
    std::size_t NextDue(std::size_t i, std::size_t end, std::uint8_t what) const;

    FrameTime time_;
    Input input_;
    Random random_;
    RoutineScheduler routines_;
    SpriteLibrary sprites_;
    std::unique_ptr<TweenManager> tweens_;
    std::unique_ptr<AudioSystem> audio_;
    std::unique_ptr<PointerDispatch> pointer_;

    std::vector<std::unique_ptr<GameObject>> sceneRoots_;
    std::vector<std::unique_ptr<GameObject>> persistentRoots_;
    std::vector<Component*> components_;  // creation order; nullptr where one was destroyed
    std::size_t destroyedSlots_ = 0;      // the nullptr entries of components_
    // What each entry of components_ is due in a frame (Due bits), kept as components are created,
    // started and destroyed and objects change their state: the frame's passes read these bytes and
    // visit none of the many inactive components (pooled objects, closed screens).
    enum Due : std::uint8_t { DueStart = 1, DueFrame = 2 };
    std::vector<std::uint8_t> due_;
    std::size_t startsDue_ = 0;  // the entries of due_ with DueStart
    // The cameras among them, in creation order: MainCamera is asked every frame.
    std::vector<Camera*> cameras_;
    std::vector<Component*> pendingCreate_;
    int building_ = 0;
    bool inFrame_ = false;
    bool destroyPending_ = false;
    bool changed_ = true;
    bool drawnChange_ = false;
    bool pauseChanged_ = false;

    std::vector<RunService*> services_;

    std::map<std::string, SceneBuilder> scenes_;
    std::string activeScene_;
    std::string requestedScene_;

    std::vector<std::string> sortingLayers_{"Default"};
    Vec2 screenSize_{1080, 1920};
    float screenDpi_ = 160;
};

}  // namespace engine
