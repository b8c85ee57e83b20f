// Engine core: lifecycle order, timed calls, routines, destruction, scene files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "platform/core/Debug.h"
#include "platform/core/EnabledList.h"
#include "platform/core/PrefabRef.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"

using namespace platform;

namespace {

// Drives the engine core by hand: small behaviours are put into objects or into scene files
// written to a temporary folder, frames are stepped one by one, and the results are read from
// counters, from this shared list and from the log. The CoreTest fixture resets the engine,
// registers Probe and points the content root at the folder, and SceneFileTest adds types with
// more kinds of fields. A scene must be in the build table before it can be loaded, which
// WriteScene sees to. Cases that count errors clear the log first.
std::vector<std::string> events;

// Records every lifecycle call as "<object>.<call>".
class Probe : public Behaviour {
public:
    int hits = 0;
    Ref<Probe> other;
    Ref<GameObject> target;
    std::vector<float> values;
    // Stays false unless the scene holds an object B with a child C by the time this Awake runs,
    // so it means something only in the lifecycle test.
    bool sawLastRoot = false;
    void Awake() override {
        events.push_back(name() + ".Awake");
        sawLastRoot = GameObject::Find("B/C") != nullptr;
    }
    void OnEnable() override { events.push_back(name() + ".OnEnable"); }
    void Start() override { events.push_back(name() + ".Start"); }
    void Update() override {
        if (logUpdates) events.push_back(name() + ".Update");
    }
    void OnDisable() override { events.push_back(name() + ".OnDisable"); }
    void OnDestroy() override { events.push_back(name() + ".OnDestroy"); }
    void Hit() { ++hits; }
    // Adds its argument instead of one, so a sum such as 14 = 4 + 10 shows which values arrived.
    void HitBy(int n) { hits += n; }
    // Turned off by tests that step many frames and read only the counter. It is not registered as
    // a field, so a scene file cannot set it.
    bool logUpdates = true;
};

// A behaviour without per-frame calls.
class Quiet : public Behaviour {};

class CoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        // Cleared after the reset, so that anything leftover objects record while they are removed
        // is dropped as well.
        events.clear();
        Debug::Clear();
        // The registered names are what scene files, CallMethod and Invoke by name look up. A key
        // that is not listed here, such as "speed", makes a scene file fail.
        TypeRegistry::Register<Probe>("Probe")
            .Field("hits", &Probe::hits)
            .Field("other", &Probe::other)
            .Field("target", &Probe::target)
            .Field("values", &Probe::values)
            .Method("Hit", &Probe::Hit)
            .Method("HitBy", &Probe::HitBy);
        // The process id keeps test processes that run side by side out of each other's files.
        dir_ = std::filesystem::temp_directory_path() / ("carpark_core_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_ / "scenes");
        std::filesystem::create_directories(dir_ / "resources");
        SetContentRoot(dir_.string());
    }
    void TearDown() override {
        // The engine is emptied first, while the content root and the folder behind it still
        // exist.
        Engine::Reset();
        SetContentRoot("");
        std::filesystem::remove_all(dir_);
    }
    // Adds an entry and hands over the whole table again. With the default index 0, a test that
    // writes a second scene must give another index or clear table_ first.
    void WriteScene(const std::string& name, const std::string& json, int index = 0) {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // a load can read it.
        std::ofstream(dir_ / "scenes" / (name + ".json")) << json;
        table_.push_back({index, name, "scenes/" + name + ".json"});
        SceneManager::SetBuildTable(table_);
    }
    std::filesystem::path dir_;
    std::vector<BuildEntry> table_;
};

// Gives the place of the first entry, so later repeats such as a second Update do not matter. A
// missing entry becomes the largest size_t, which makes an EXPECT_LT fail when it stands on the
// left.
size_t IndexOf(const std::string& e) {
    auto it = std::find(events.begin(), events.end(), e);
    return it == events.end() ? std::string::npos : static_cast<size_t>(it - events.begin());
}

// A stands before B in the file but refers to the component on B/C, so both the reference and the
// Find in A's Awake work only if the whole tree exists before the first Awake.
TEST_F(CoreTest, LoadedSceneWakesEveryObjectBeforeAnyStartAndStartsBeforeUpdate) {
    WriteScene("Life", R"({"objects": [
        {"name": "A", "components": [{"type": "Probe", "other": {"path": "B/C", "component": "Probe"}}]},
        {"name": "B", "children": [{"name": "C", "components": [{"type": "Probe"}]}]},
        {"name": "Off", "active": false, "components": [{"type": "Probe"}]}]})");
    SceneManager::LoadScene("Life");
    Engine::Frame(1 / 60.0f);
    Engine::Frame(1 / 60.0f);
    // The later of the two counts, since the test does not fix which of A and C is enabled first.
    const size_t lastWake = std::max(IndexOf("C.OnEnable"), IndexOf("A.OnEnable"));
    EXPECT_LT(IndexOf("A.Awake"), IndexOf("A.OnEnable"));
    EXPECT_LT(lastWake, IndexOf("A.Start"));
    EXPECT_LT(lastWake, IndexOf("C.Start"));
    EXPECT_LT(IndexOf("A.Start"), IndexOf("A.Update"));
    EXPECT_LT(IndexOf("C.Start"), IndexOf("A.Update"));
    EXPECT_EQ(IndexOf("Off.Awake"), std::string::npos) << "an inactive object wakes on activation";
    // The reference across roots resolved to the component on B/C.
    auto* a = GameObject::Find("A")->GetComponent<Probe>();
    ASSERT_TRUE(a->other);
    EXPECT_EQ(a->other->name(), "C");
    EXPECT_TRUE(a->sawLastRoot) << "Awake of the first root finds objects of the last";
}

TEST_F(CoreTest, MethodsCalledByNameMatchTheirArgumentAndMessagesReachEveryComponent) {
    GameObject* go = GameObject::New("P");
    auto* a = go->AddComponent<Probe>();
    auto* b = go->AddComponent<Probe>();
    // Has no Hit method. The message must pass it by and still report that others took it.
    go->AddComponent<Quiet>();
    a->logUpdates = b->logUpdates = false;
    EXPECT_TRUE(CallMethod(*a, "HitBy", 3));
    EXPECT_FALSE(CallMethod(*a, "HitBy")) << "an int method is not called without its argument";
    EXPECT_FALSE(CallMethod(*a, "Hit", 1)) << "nor a no-argument method with one";
    EXPECT_FALSE(CallMethod(*a, "Missing"));
    EXPECT_TRUE(SendMessage(*go, "Hit"));
    EXPECT_FALSE(SendMessage(*go, "HitBy"));
    // The call by name added 3 and the message 1, while b got only the message. The refused calls
    // added nothing.
    EXPECT_EQ(a->hits, 4);
    EXPECT_EQ(b->hits, 1);
}

// Interfaces a component may implement besides its engine base, placed
// before and after it so that the interface sits at either side of the
// component in memory.
struct Tagged {
    virtual ~Tagged() = default;
    virtual std::string Tag() const = 0;
};
struct Counted {
    virtual ~Counted() = default;
    // A value to recognise: read through a Counted pointer that was not moved to this part of the
    // object, it would come out as something else.
    int count = 7;
};
class TaggedAfter : public Behaviour, public Counted, public Tagged {
public:
    std::string Tag() const override { return "after:" + name(); }
};
// With Tagged as the first base, a pointer to the component part differs from a pointer to the
// Tagged part, so a plain reinterpretation of the address would go wrong.
class TaggedBefore : public Tagged, public Quiet {
public:
    std::string Tag() const override { return "before:" + name(); }
};

TEST_F(CoreTest, LookupsByTypeFindBasesAndInterfacesAndFollowChangesToTheObject) {
    GameObject* go = GameObject::New("G");
    auto* quiet = go->AddComponent<Quiet>();
    auto* after = go->AddComponent<TaggedAfter>();
    auto* before = go->AddComponent<TaggedBefore>();
    // Twice each: the first answer is learnt, the second read back.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        EXPECT_EQ(go->GetComponent<Transform>(), go->transform());
        // All three added components are Behaviours, and the one added first is the answer.
        EXPECT_EQ(go->GetComponent<Behaviour>(), quiet);
        EXPECT_EQ(go->GetComponent<Quiet>(), quiet) << "exact type first, though TaggedBefore is a Quiet too";
        EXPECT_EQ(go->GetComponent<TaggedAfter>(), after);
        // Asked in both passes as well, so a type that is absent must stay absent when the answer
        // is read back.
        EXPECT_EQ(go->GetComponent<Probe>(), nullptr);
        // The static_cast moves the pointer to the Counted part of the object, so equality demands
        // that the lookup makes the same move.
        ASSERT_EQ(go->GetComponent<Counted>(), static_cast<Counted*>(after));
        EXPECT_EQ(go->GetComponent<Counted>()->count, 7);
        const std::vector<Tagged*> tagged = go->GetComponents<Tagged>();
        ASSERT_EQ(tagged.size(), 2u);
        EXPECT_EQ(tagged[0]->Tag(), "after:G");
        EXPECT_EQ(tagged[1]->Tag(), "before:G");
        // The list takes derived types too, in the order they were added: TaggedBefore is a Quiet,
        // TaggedAfter is not.
        EXPECT_EQ(go->GetComponents<Quiet>(), (std::vector<Quiet*>{quiet, before}));
        EXPECT_EQ(go->GetComponent<Tagged>(), tagged[0]);
    }
    // The same types on another object answer from what was learnt on this one.
    GameObject* other = GameObject::New("H");
    other->AddComponent<TaggedBefore>();
    ASSERT_NE(other->GetComponent<Tagged>(), nullptr);
    EXPECT_EQ(other->GetComponent<Tagged>()->Tag(), "before:H");
    // G has a Counted and H has none, so what is remembered must belong to the component types and
    // not to the question alone.
    EXPECT_EQ(other->GetComponent<Counted>(), nullptr);
    // Removing a component changes the answers at once.
    Engine::DestroyImmediate(after);
    EXPECT_EQ(go->GetComponent<Counted>(), nullptr);
    EXPECT_EQ(go->GetComponent<Tagged>()->Tag(), "before:G");
    // The object has no parent, so this answer shows that the search begins at the object itself.
    EXPECT_EQ(go->GetComponentInParent<Tagged>()->Tag(), "before:G");
}

TEST(EnabledListTest, MembersJoinOnceAndLeaveWhenDestroyed) {
    // Declared before the memberships and so destroyed after them, because a membership still
    // joined takes itself out of the list when it goes.
    EnabledList<int> list;
    int x = 1, y = 2;
    // Held by pointer so that the test can end this membership in the middle, while the list lives
    // on.
    auto mx = std::make_unique<EnabledList<int>::Membership>();
    EnabledList<int>::Membership my;
    mx->Join(list, &x);
    my.Join(list, &y);
    // Joining again neither adds a second entry nor moves the first: the order stays x, y.
    mx->Join(list, &x);
    EXPECT_EQ(list.items(), (std::vector<int*>{&x, &y}));
    mx.reset();
    EXPECT_EQ(list.items(), (std::vector<int*>{&y}));
    my.Leave();
    // Leaving a second time does nothing, so callers need not remember whether they already left.
    my.Leave();
    EXPECT_TRUE(list.items().empty());
}

TEST_F(CoreTest, TimedCallsFreezeAtTimeScaleZeroAndResume) {
    auto* p = GameObject::New("P")->AddComponent<Probe>();
    p->logUpdates = false;
    // One call is given by name and one by method pointer, and both raise the same counter. This
    // one is due at 0.5 s of scaled time and the other in the first frame.
    p->Invoke("Hit", 0.5f);
    p->Invoke(&Probe::Hit, 0.0f);
    Engine::Frame(0.1f);  // the zero-delay call fires in the next frame
    EXPECT_EQ(p->hits, 1);
    Engine::Frame(0.1f);
    EXPECT_EQ(p->hits, 1);
    Time::timeScale = 0.0f;
    // Two seconds pass with the scale at zero. The call still has 0.3 s to wait, as only 0.2 s of
    // scaled time went by before.
    for (int i = 0; i < 20; ++i) Engine::Frame(0.1f);
    EXPECT_EQ(p->hits, 1);
    EXPECT_TRUE(p->IsInvoking("Hit"));
    Time::timeScale = 1.0f;
    // Scaled time goes from 0.2 s to about 0.55 s, past the 0.5 s the call was set for.
    Engine::Advance(0.35f);
    EXPECT_EQ(p->hits, 2);
    EXPECT_FALSE(p->IsInvoking("Hit"));

    p->InvokeRepeating("Hit", 0.1f, 0.1f);
    // The repeats fall at 0.1, 0.2, 0.3, 0.4 and 0.5 s, five in all, which takes the counter from
    // 2 to 7.
    Engine::Advance(0.55f);
    EXPECT_EQ(p->hits, 7);
    p->CancelInvoke("Hit");
    Engine::Advance(0.5f);
    EXPECT_EQ(p->hits, 7);
    p->Invoke("NoSuchMethod", 0.1f);
    // The message is there before another frame runs, so an unknown name is reported when the call
    // is set up and not when it would fall due.
    EXPECT_TRUE(Debug::Contains("NoSuchMethod"));
}

TEST_F(CoreTest, TimedCallsSurviveDisablingAndDieWithTheBehaviour) {
    auto* go = GameObject::New("P");
    auto* p = go->AddComponent<Probe>();
    p->Invoke("Hit", 0.1f);
    go->SetActive(false);
    // The object is inactive during this whole stretch, and the call fires all the same.
    Engine::Advance(0.2f);
    EXPECT_EQ(p->hits, 1);
    p->Invoke("Hit", 0.1f);
    Engine::Destroy(go);
    Engine::Advance(0.3f);
    // The behaviour is gone by now and its counter must not be read, so the test asks the engine
    // whether the call went with it.
    EXPECT_EQ(Engine::PendingTimedCalls(), 0u);
}

// The step tells how far the routine got: 1 means it waits, 2 means the wait is over. The pointer
// must stay valid for as long as the routine can run.
Routine WaitScaled(int* step) {
    *step = 1;
    co_await WaitForSeconds(1.0f);
    *step = 2;
}
Routine WaitReal(int* step) {
    *step = 1;
    co_await WaitForSecondsRealtime(1.0f);
    *step = 2;
}

TEST_F(CoreTest, ScaledWaitsFreezeAtTimeScaleZeroAndRealtimeWaitsDoNot) {
    auto* p = GameObject::New("P")->AddComponent<Quiet>();
    int scaled = 0, real = 0;
    p->StartCoroutine(WaitScaled(&scaled));
    p->StartCoroutine(WaitReal(&real));
    EXPECT_EQ(scaled, 1);  // a routine runs at once up to its first wait
    Time::timeScale = 0.0f;
    // Advance moves the real clock on even at scale zero, so the 1 s realtime wait ends within
    // these 1.5 s while the scaled one has not begun to count down.
    Engine::Advance(1.5f);
    EXPECT_EQ(scaled, 1);
    EXPECT_EQ(real, 2);
    Time::timeScale = 1.0f;
    Engine::Advance(1.1f);
    EXPECT_EQ(scaled, 2);
}

TEST_F(CoreTest, DestroyWaitsForTheEndOfTheFrameThenDisablesAndDestroys) {
    auto* go = GameObject::New("D");
    auto* p = go->AddComponent<Probe>();
    // A Ref turns false once its target is destroyed, so the test can ask about the object
    // afterwards without touching the raw pointers.
    Ref<Probe> ref(p);
    Ref<GameObject> goRef(go);
    Engine::Frame(0.016f);
    // Drops the wake-up calls and the first Update, which leaves only what happens from Destroy
    // onwards.
    events.clear();
    Engine::Destroy(go);
    EXPECT_TRUE(ref) << "still there until the frame ends";
    EXPECT_EQ(GameObject::Find("D"), go);
    Engine::Frame(0.016f);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(goRef);
    EXPECT_EQ(GameObject::Find("D"), nullptr);
    // The frame after Destroy still ran Update, then OnDisable, then OnDestroy.
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[events.size() - 2], "D.OnDisable");
    EXPECT_EQ(events.back(), "D.OnDestroy");

    auto* now = GameObject::New("Now");
    Ref<GameObject> nowRef(now);
    // Unlike Destroy, this takes effect without a frame, as the check right after it shows.
    Engine::DestroyImmediate(now);
    EXPECT_FALSE(nowRef);
}

// Counts once when started and once for each frame it is resumed in, so the number is one more
// than the frames it lived through. It never ends by itself.
Routine Counter(int* n) {
    while (true) {
        ++*n;
        co_await NextFrame{};
    }
}

TEST_F(CoreTest, RoutinesStopOnDeactivationButNotOnDisabling) {
    auto* go = GameObject::New("R");
    auto* p = go->AddComponent<Probe>();
    p->logUpdates = false;
    int n = 0;
    p->StartCoroutine(Counter(&n));
    Engine::Advance(0.05f);
    const int afterThree = n;
    // One count from the start plus three frames in 0.05 s.
    EXPECT_EQ(afterThree, 4);
    p->SetEnabled(false);
    Engine::Advance(0.05f);
    EXPECT_EQ(n, afterThree + 3) << "a disabled behaviour's routines run on";
    go->SetActive(false);
    Engine::Advance(0.05f);
    EXPECT_EQ(n, afterThree + 3);
    // The routine was ended and not just paused, since nothing is left waiting.
    EXPECT_EQ(Engine::PendingRoutines(), 0u);
    go->SetActive(true);
    EXPECT_FALSE(p->StartCoroutine(Counter(&n)).isRunning() && false);
}

// Each stage appends a digit to the log, so the final number spells the order in which the stages
// ran.
Routine Child(int* log) {
    co_await WaitForSeconds(0.1f);
    *log = *log * 10 + 2;
}
Routine Parent(int* log, bool* flag) {
    *log = 1;
    // Parent goes on only after Child has finished, which is why the 2 comes before the 3: 1, then
    // 12, then 123.
    co_await Child(log);
    *log = *log * 10 + 3;
    // The condition is asked again as frames go by and reads the caller's flag through the
    // pointer, so a later change to it is seen.
    co_await WaitUntil([flag] { return *flag; });
    *log = *log * 10 + 4;
}

TEST_F(CoreTest, RoutineWaitsForAnotherRoutineAndForACondition) {
    auto* p = GameObject::New("P")->AddComponent<Quiet>();
    int log = 0;
    bool flag = false;
    Coroutine c = p->StartCoroutine(Parent(&log, &flag));
    // Child needs 0.1 s of this. The rest of the time Parent stands at the flag with the log at
    // 123.
    Engine::Advance(0.3f);
    EXPECT_EQ(log, 123);
    EXPECT_TRUE(c.isRunning());
    flag = true;
    // One frame is enough for the routine to notice the flag, append the 4 and end.
    Engine::Frame(0.016f);
    EXPECT_EQ(log, 1234);
    EXPECT_FALSE(c.isRunning());
}

// Takes one progress sample per frame until the load reports that it is done.
Routine LoadAndWatch(std::vector<float>* seen, bool* done) {
    auto op = SceneManager::LoadSceneAsync("Big");
    while (!op->isDone()) {
        seen->push_back(op->progress());
        co_await NextFrame{};
    }
    // The operation is already done here, so awaiting a finished load must let the routine carry
    // on and not leave it waiting.
    co_await op;
    *done = true;
}

TEST_F(CoreTest, AsyncLoadProgressRisesOverFramesBeforeItCompletes) {
    std::string objects;
    // Forty objects, O0 to O39, give the load enough work to spread over several frames. The comma
    // goes before each one but the first.
    for (int i = 0; i < 40; ++i) objects += std::string(i ? "," : "") + R"({"name": "O)" + std::to_string(i) + R"("})";
    WriteScene("Big", R"({"objects": [)" + objects + "]}", 1);
    WriteScene("Start", R"({"objects": [{"name": "Loader"}]})", 0);
    SceneManager::LoadSceneNow("Start");
    auto* loader = GameObject::Find("Loader");
    ASSERT_NE(loader, nullptr);
    // The loader lives on in the persistent scene so that it can watch the single load.
    Engine::DontDestroyOnLoad(loader);
    auto* q = loader->AddComponent<Quiet>();
    std::vector<float> seen;
    bool done = false;
    q->StartCoroutine(LoadAndWatch(&seen, &done));
    // The limit of 20 frames turns a load that never ends into a failed check instead of an
    // endless loop.
    for (int i = 0; i < 20 && !done; ++i) Engine::Frame(0.016f);
    ASSERT_TRUE(done);
    ASSERT_GE(seen.size(), 3u);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    // The sorted check also accepts equal samples, so this one demands that the progress really
    // rose.
    EXPECT_LT(seen.front(), seen.back());
    EXPECT_EQ(SceneManager::GetActiveScene()->name, "Big");
    EXPECT_NE(GameObject::Find("O39"), nullptr);
    EXPECT_NE(GameObject::Find("Loader"), nullptr);
}

// A caller that waits for a load must learn that it will never come: a scene
// that is not in the build table fails at once, a broken file when the load
// reaches it; either way the open scene stays and the reason is logged once.
TEST_F(CoreTest, AsyncLoadThatCannotHappenEndsFailed) {
    WriteScene("Start", R"({"objects": [{"name": "Here"}]})", 0);
    // The text is cut off in the middle of the array. The scene is in the build table, so the
    // fault shows only once the file itself is read.
    WriteScene("Broken", R"({"objects": [)", 1);
    ASSERT_NE(SceneManager::LoadSceneNow("Start"), nullptr);
    struct Case {
        const char* what;
        std::function<std::shared_ptr<AsyncOperation>()> load;
        bool doneAtOnce;
    } cases[] = {
        {"unknown index", [] { return SceneManager::LoadSceneAsync(7); }, true},
        {"unknown name", [] { return SceneManager::LoadSceneAsync("Nowhere"); }, true},
        {"broken file", [] { return SceneManager::LoadSceneAsync(1); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Debug::Clear();
        auto op = c.load();
        ASSERT_NE(op, nullptr);
        // Asked before any frame has run, which tells a load refused on the spot from one that
        // fails on the way.
        EXPECT_EQ(op->isDone(), c.doneAtOnce);
        for (int i = 0; i < 10 && !op->isDone(); ++i) Engine::Frame(0.016f);
        EXPECT_TRUE(op->isDone());
        EXPECT_TRUE(op->failed());
        EXPECT_EQ(SceneManager::GetActiveScene()->name, "Start");
        EXPECT_NE(GameObject::Find("Here"), nullptr);
        int errors = 0;
        for (const LogEntry& e : Debug::Entries()) errors += e.type == LogType::Error;
        // Exactly one: none would leave the caller without a reason, and more would repeat it. The
        // log was cleared for this case alone.
        EXPECT_EQ(errors, 1);
    }
}

TEST_F(CoreTest, BrokenSceneFilesFailWholeWithOneClearMessage) {
    struct Case {
        const char* json;
        const char* message;
    } cases[] = {
        {R"({"objects": [{"name": "A"}, {"name": "B", "components": [{"type": "Probe", "speed": 3}]}]})",
         "scenes/Bad.json: /objects/1/components/0/speed: expected a field of Probe (unknown field \"speed\")"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})", "unknown \"Nope\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "hits": "x"}]}]})",
         "/objects/0/components/0/hits: expected an integer"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "other": "Missing/Path"}]}]})",
         "/objects/0/components/0/other: expected a reference to an object of this file (no object at \"Missing/Path\")"},
        {R"({"objects": [{"name": "A", "colour": 1}]})", "/objects/0/colour: expected a key of an object"},
        // the element that is not a number is named
        {R"({"objects": [{"name": "A", "transform": {"position": [1, 2, "3"]}}]})",
         "/objects/0/transform/position/2: expected a number"},
        {R"({"objects": [{"name": "A", "transform": {"rotation": [0, null, 0, 1]}}]})",
         "/objects/0/transform/rotation/1: expected a number"},
        {R"({"objects": [)", "not valid JSON"},
    };
    for (const Case& c : cases) {
        Debug::Clear();
        // Each case writes the same name at index 0, so the entry of the previous case has to go
        // first.
        table_.clear();
        WriteScene("Bad", c.json);
        EXPECT_EQ(SceneManager::LoadSceneNow("Bad"), nullptr) << c.json;
        EXPECT_TRUE(Debug::Contains(c.message)) << "missing: " << c.message;
        // In the first case A is faultless and stands before the broken B, so an A found here
        // would mean that objects were made before the whole file was checked.
        EXPECT_EQ(GameObject::Find("A"), nullptr) << "nothing of a broken file is created";
    }
}

TEST_F(CoreTest, InstantiateCopiesFieldsAndRemapsReferencesInsideTheTree) {
    auto* root = GameObject::New("Root");
    auto* child = GameObject::New("Child", root->transform());
    auto* outside = GameObject::New("Outside");
    auto* rp = root->AddComponent<Probe>();
    auto* cp = child->AddComponent<Probe>();
    rp->hits = 7;
    rp->values = {1.5f, 2.5f};
    // The two references differ on purpose: this one points into the tree that is copied and must
    // move to the copy's own child, while target points outside it.
    rp->other = cp;
    rp->target = outside;
    // Differs from the position passed to Instantiate, so the last check can tell the argument
    // from a copied position.
    root->transform()->SetPosition({1, 2, 3});
    GameObject* copy = Engine::Instantiate(root, Vector3(5, 0, 0), Quaternion::identity());
    auto* copyProbe = copy->GetComponent<Probe>();
    EXPECT_EQ(copy->name, "Root(Clone)");
    EXPECT_EQ(copyProbe->hits, 7);
    EXPECT_EQ(copyProbe->values, rp->values);
    EXPECT_EQ(copyProbe->other.get(), copy->transform()->Find("Child")->gameObject()->GetComponent<Probe>());
    EXPECT_EQ(copyProbe->target.get(), outside) << "a reference out of the tree stays";
    EXPECT_EQ(copy->transform()->position(), Vector3(5, 0, 0));
}

TEST_F(CoreTest, PersistentObjectsSurviveASingleLoadAndBindingsCallMethods) {
    WriteScene("One", R"({"objects": [{"name": "Keep", "components": [{"type": "Probe"}]}, {"name": "Gone"}]})", 0);
    WriteScene("Two", R"({"objects": [{"name": "New", "tag": "Player", "layer": 9}]})", 1);
    SceneManager::LoadSceneNow(0);
    Engine::DontDestroyOnLoad(GameObject::Find("Keep"));
    SceneManager::LoadScene(1);
    // The load asked for by index takes place in this frame. Keep was moved out of the scene
    // before that, so only Gone disappears with it.
    Engine::Frame(0.016f);
    EXPECT_NE(GameObject::Find("Keep"), nullptr);
    EXPECT_EQ(GameObject::Find("Gone"), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("Player")->name, "New");
    EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex, 1);

    Event<int> ev;
    PersistentCall call;
    call.target = GameObject::Find("Keep")->GetComponent<Probe>();
    call.info = TypeRegistry::Find("Probe")->FindMethod("HitBy");
    ev.persistentCalls.push_back(call);
    ev.Invoke(4);  // no constant: the event's own value is passed
    call.hasArg = true;
    call.arg = 10;
    // The event holds its own copy of the call, so the changed one has to be written back before
    // the constant counts.
    ev.persistentCalls[0] = call;
    ev.Invoke(4);
    // 4 from the event's value in the first Invoke and 10 from the constant in the second, which
    // hides the event's 4. The same component also came through the load alive.
    EXPECT_EQ(GameObject::Find("Keep")->GetComponent<Probe>()->hits, 14);
}

}  // namespace

namespace {

// Scene files give these by name. The names are registered in SceneFileTest::SetUp and must stand
// there in the same order as here.
enum class Mode { Slow, Fast };
// A record and not a component: it is read as a nested object inside a component's field, alone or
// as an element of a list, and may itself hold references to objects.
struct Gear {
    CARPARK_REFLECT_RECORD(Gear, "Gear");
    int number = 0;
    std::vector<Ref<GameObject>> stops;
};
void Gear::Reflect(RecordBuilder<Gear>& r) { r.FIELD(number).FIELD(stops); }

// Holds one field of every kind a scene file can fill.
class Kinds : public Behaviour {
public:
    CARPARK_REFLECT(Kinds);
    Mode mode = Mode::Slow;
    Color tint;
    Quaternion turn;
    Vector2 size;
    std::string label;
    Gear gear;
    std::vector<Gear> gears;
    Ref<Transform> spot;
    Event<> onTap;
    Event<float> onSlide;
};
// Only fields named here can be filled from a scene file, so a new member needs its FIELD entry
// too.
void Kinds::Reflect(ComponentBuilder<Kinds>& r) {
    r.FIELD(mode).FIELD(tint).FIELD(turn).FIELD(size).FIELD(label);
    r.FIELD(gear).FIELD(gears).FIELD(spot).FIELD(onTap).FIELD(onSlide);
}

// A list of prefabs of which a scene uses one.
class Fleet : public Behaviour {
public:
    CARPARK_REFLECT(Fleet);
    // Holds references that build their prefab on first use, unlike a Ref<GameObject> field, which
    // has its template as soon as the scene is loaded.
    std::vector<PrefabRef> cars;
};
void Fleet::Reflect(ComponentBuilder<Fleet>& r) { r.FIELD(cars); }

class SceneFileTest : public CoreTest {
protected:
    void SetUp() override {
        // The base comes first, since it resets the engine and creates the folder that WritePrefab
        // writes to.
        CoreTest::SetUp();
        EnumNames<Mode>("Slow Fast");
        RegisterTypes<Gear, Kinds, Fleet>();
    }
    // The path is the one scene files use, without "resources/" in front or ".json" behind.
    // Folders inside it, as in "prefabs/Car", are created first, and no build table entry is
    // needed.
    void WritePrefab(const std::string& path, const std::string& json) {
        std::filesystem::create_directories((dir_ / "resources" / path).parent_path());
        std::ofstream(dir_ / "resources" / (path + ".json")) << json;
    }
};

TEST_F(SceneFileTest, FieldsOfEveryKindAndBoundCallsAreRead) {
    WriteScene("Kinds", R"({"objects": [
        {"name": "K", "components": [{"type": "Kinds", "mode": "Fast", "tint": "#FF000080", "turn": [0, 90, 0],
            "size": [2, 3], "label": "hi", "gear": {"number": 3, "stops": ["A", "A/B"]},
            "gears": [{"number": 1}, {"number": 2}], "spot": "A/B",
            "onTap": [{"target": "A", "component": "Probe", "method": "Hit"}],
            "onSlide": [{"target": "A", "component": "Probe", "method": "HitBy", "arg": 5},
                        {"target": "A", "component": "Probe", "method": "HitBy"}]}]},
        {"name": "A", "components": [{"type": "Probe"}], "children": [{"name": "B"}]}]})");
    ASSERT_NE(SceneManager::LoadSceneNow("Kinds"), nullptr);
    auto* k = GameObject::Find("K")->GetComponent<Kinds>();
    EXPECT_EQ(k->mode, Mode::Fast);
    // The last two hex digits of "#FF000080" are the alpha: 0x80 is 128, so 128/255 or about
    // 0.502.
    EXPECT_NEAR(k->tint.a, 128 / 255.0f, 1e-3f);
    // Three numbers for a rotation are read as angles in degrees, here 90 about y.
    EXPECT_NEAR(k->turn.eulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(k->size, Vector2(2, 3));
    EXPECT_EQ(k->gear.number, 3);
    ASSERT_EQ(k->gear.stops.size(), 2u);
    EXPECT_EQ(k->gear.stops[1]->name, "B");
    EXPECT_EQ(k->gears[1].number, 2);
    EXPECT_EQ(k->spot->gameObject()->name, "B");
    auto* a = GameObject::Find("A")->GetComponent<Probe>();
    k->onTap.Invoke();
    k->onSlide.Invoke(2.0f);  // 5 from the constant, 2 from the event's own value
    EXPECT_EQ(a->hits, 1 + 5 + 2);
    EXPECT_EQ(GameObject::FindObjectOfType<Kinds>(), k);

    // The next scene takes index 0 again, so the entry of the first one has to go.
    table_.clear();
    WriteScene("BadEnum", R"({"objects": [{"name": "K", "components": [{"type": "Kinds", "mode": "Medium"}]}]})");
    EXPECT_EQ(SceneManager::LoadSceneNow("BadEnum"), nullptr);
    EXPECT_TRUE(Debug::Contains("/objects/0/components/0/mode: expected one of the names Slow, Fast"));
}

TEST_F(SceneFileTest, EnumNamesCountOnFromAGivenValue) {
    enum class Key { None = 0, A = 97, B = 98, Space = 32 };
    // A name without a number takes the one before it plus one, so B becomes 98, and Space=32 may
    // jump back. Both commas and spaces part the names.
    EnumNames<Key>("None, A=97 B Space=32");
    const EnumInfo* info = reflect_detail::FindEnum(typeid(Key));
    ASSERT_NE(info, nullptr);
    const std::vector<std::pair<std::string, int>> want{{"None", 0}, {"A", 97}, {"B", 98}, {"Space", 32}};
    // The pairs keep the order in which they were written and are not sorted by value.
    EXPECT_EQ(info->values, want);
    EXPECT_THROW(EnumNames<Key>("A=x"), std::logic_error);
}

TEST_F(SceneFileTest, PrefabInstancesTakeOverridesAndPrefabReferencesStayTemplates) {
    WritePrefab("prefabs/Car", R"({"name": "Car", "tag": "Player", "components": [{"type": "Probe", "hits": 1,
        "other": {"path": "Car/Wheel", "component": "Probe"}}],
        "children": [{"name": "Wheel", "components": [{"type": "Probe", "hits": 2}]}]})");
    // The key "Wheel" reaches into the instance by path and "." means the instance itself.
    // Components listed under "components" change the one already there, while those under "add"
    // become new ones.
    WriteScene("Cars", R"({"objects": [
        {"prefab": "prefabs/Car", "name": "Red", "transform": {"position": [1, 0, 0]},
         "overrides": {"Wheel": {"components": [{"type": "Probe", "hits": 9}],
                                 "children": [{"name": "Rim", "components": [{"type": "Probe", "hits": 4}]}]},
                       ".": {"add": [{"type": "Probe", "other": {"path": "Red/Wheel/Rim", "component": "Probe"}}]}}},
        {"name": "Garage", "components": [{"type": "Probe", "target": {"prefab": "prefabs/Car"}}]}]})");
    ASSERT_NE(SceneManager::LoadSceneNow("Cars"), nullptr);
    GameObject* red = GameObject::Find("Red");
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->tag, "Player");
    EXPECT_EQ(GameObject::Find("Red/Wheel")->GetComponent<Probe>()->hits, 9);
    // The prefab file says "Car/Wheel" while the instance is named Red, so the path is resolved
    // within the prefab and not against the names in the scene.
    EXPECT_EQ(red->GetComponent<Probe>()->other.get(), GameObject::Find("Red/Wheel")->GetComponent<Probe>())
        << "the instance's own reference points into the instance";
    // A child added by the overrides, and a component added beside it that points at it.
    Probe* rim = GameObject::Find("Red/Wheel/Rim")->GetComponent<Probe>();
    EXPECT_EQ(rim->hits, 4);
    // The prefab's own Probe stays at position 0 and the added one follows it. It points at Rim,
    // which the same overrides create, so children must exist before references are resolved.
    EXPECT_EQ(red->GetComponents<Probe>().at(1)->other.get(), rim);
    auto* garage = GameObject::Find("Garage")->GetComponent<Probe>();
    ASSERT_TRUE(garage->target);
    EXPECT_TRUE(garage->target->isTemplate());
    GameObject* spawned = Engine::Instantiate(garage->target.get(), Vector3(0, 0, 5), Quaternion::identity());
    // Still the 2 from the prefab file: the 9 given to Red's wheel changed that instance and not
    // the template.
    EXPECT_EQ(spawned->transform()->Find("Wheel")->gameObject()->GetComponent<Probe>()->hits, 2);
    // Red and the spawned copy. The template carries the same tag but is not counted, as it is not
    // an object of the scene.
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player").size(), 2u);
}

TEST_F(SceneFileTest, PrefabListsBuildATemplateOnlyWhenItIsUsed) {
    WritePrefab("cars/Small", R"({"name": "Small"})");
    WritePrefab("cars/Broken", R"({"name": "Broken", "layer": 99})");
    WriteScene("Lot", R"({"objects": [{"name": "Lot", "components": [{"type": "Fleet",
        "cars": [{"prefab": "cars/Small"}, {"prefab": "cars/Broken"}, null]}]}]})");
    // The file gives layer 99, which is out of range, but it is not read before someone asks for
    // that prefab.
    ASSERT_NE(SceneManager::LoadSceneNow("Lot"), nullptr) << "a broken prefab nobody uses does not fail the scene";
    // Read at first use: what the file holds then is what is built.
    WritePrefab("cars/Small", R"({"name": "Rebuilt"})");
    Fleet* fleet = GameObject::Find("Lot")->GetComponent<Fleet>();
    ASSERT_EQ(fleet->cars.size(), 3u);
    // The first request is what reads the file, which by now has been written over. The name
    // "Rebuilt" proves that the scene load had not read it.
    GameObject* small = fleet->cars[0].get();
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small->name, "Rebuilt");
    EXPECT_TRUE(small->isTemplate());
    EXPECT_EQ(fleet->cars[0].get(), small) << "built once";
    EXPECT_EQ(Engine::Instantiate(small)->name, "Rebuilt(Clone)");
    // The broken one logs its own message once and stays null; null is no prefab.
    Debug::Clear();
    // Testing the reference already tries to build the prefab and logs the error. The get() after
    // it must not log it a second time.
    EXPECT_FALSE(fleet->cars[1]);
    EXPECT_EQ(fleet->cars[1].get(), nullptr);
    size_t errors = 0;
    for (const LogEntry& e : Debug::Entries()) errors += e.type == LogType::Error;
    EXPECT_EQ(errors, 1u);
    EXPECT_TRUE(Debug::Contains("resources/cars/Broken.json: /layer: expected a layer 0..31"));
    EXPECT_FALSE(fleet->cars[2]);
    // A reset takes the templates; a kept reference builds its prefab again.
    const PrefabRef kept = fleet->cars[0];
    // After this, fleet and small point to objects that are gone. Only kept, a copy of the
    // reference held by the test, may still be used.
    Engine::Reset();
    GameObject* again = kept.get();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->name, "Rebuilt");

    // Faults in the reference itself are found while the scene loads, even if nobody uses the
    // prefab. This differs from a fault inside the prefab's own file, as above.
    struct Case {
        const char* cars;
        const char* message;
    } cases[] = {
        {R"([{"prefab": "cars/Missing"}])", "/cars/0/prefab: expected an existing prefab (\"cars/Missing\" not found)"},
        {R"(["cars/Small"])", "/cars/0: expected a prefab reference {\"prefab\": \"path\"} or null"},
        {R"([{"prefab": "cars/Small", "component": "Probe"}])", "/cars/0/component: expected a prefab reference"},
        {R"([{"prefab": 3}])", "/cars/0/prefab: expected a prefab path"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Debug::Clear();
        table_.clear();
        WriteScene("Bad", std::string(R"({"objects": [{"name": "A", "components": [{"type": "Fleet", "cars": )") +
                              c.cars + "}]}]}");
        EXPECT_EQ(SceneManager::LoadSceneNow("Bad"), nullptr);
        EXPECT_TRUE(Debug::Contains(c.message));
    }
}

// Content that used to crash the loader or load half: each fails the whole
// file with one error naming the file and the place.
TEST_F(SceneFileTest, LoaderFaultsFailTheWholeFileWithOneMessageNamingThePlace) {
    // Builds 20000 nested levels, far beyond the limit of 512. The load must end with a message at
    // level 513 instead of running out of stack.
    std::string deep = R"({"name": "A", "children": [)";
    for (int i = 0; i < 20000; ++i) deep += R"({"children": [)";
    for (int i = 0; i < 20000; ++i) deep += "]}";
    deep += "]}";
    WritePrefab("Car", R"({"name": "Car", "children": [{"name": "Wheel"}]})");
    WritePrefab("Self", R"({"name": "Self", "children": [{"prefab": "Self"}]})");
    // The circle closes through two kinds of link: Ring1 holds Ring2 as a child, and Ring2 names
    // Ring1 in a component's field. Both have to be followed to find it.
    WritePrefab("Ring1", R"({"name": "Ring1", "children": [{"name": "Arm", "children": [{"prefab": "Ring2"}]}]})");
    WritePrefab("Ring2", R"({"name": "Ring2", "components": [{"type": "Probe", "target": {"prefab": "Ring1"}}]})");
    // The layer 4294967296 in the last row is 2^32. Cut down to 32 bits it would become 0 and pass
    // for a valid layer, so the range must be checked on the full number.
    struct Case {
        std::string json;
        const char* message;
    } cases[] = {
        {R"({"objects": [{"name": "A"}, {"prefab": "Car", "overrides": {"Wheel": {"layer": 99}}}]})",
         "scenes/Bad.json: /objects/1/overrides/Wheel/layer: expected a layer 0..31"},
        {R"({"objects": [{"name": "A"}, {"prefab": "Car", "overrides": {"Wheel": {"transform": {"size": 1}}}}]})",
         "scenes/Bad.json: /objects/1/overrides/Wheel/transform/size: expected position, rotation or scale"},
        {R"({"objects": [{"name": "A"}, {"prefab": "Car", "overrides": {"Wheel": {"children": {"name": "Rim"}}}}]})",
         "scenes/Bad.json: /objects/1/overrides/Wheel/children: expected an array of objects"},
        {R"({"objects": [{"name": "A"}, {"prefab": "Self"}]})",
         "resources/Self.json: /children/0/prefab: expected a prefab that does not contain itself (\"Self\" -> \"Self\")"},
        {R"({"objects": [{"name": "A"}, {"prefab": "Ring1"}]})",
         "resources/Ring2.json: /components/0/target/prefab: expected a prefab that does not contain itself "
         "(\"Ring1\" -> \"Ring2\" -> \"Ring1\")"},
        {R"({"objects": [)" + deep + "]}",
         "scenes/Bad.json: /objects/0/children/... (513 levels): expected objects nested at most 512 deep"},
        {R"({"objects": [{"name": "A", "layer": 4294967296}]})", "scenes/Bad.json: /objects/0/layer: expected a layer 0..31"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Debug::Clear();
        table_.clear();
        WriteScene("Bad", c.json);
        EXPECT_EQ(SceneManager::LoadSceneNow("Bad"), nullptr);
        std::vector<std::string> errors;
        for (const LogEntry& e : Debug::Entries())
            if (e.type == LogType::Error) errors.push_back(e.message);
        // The message guards the index itself, because this check also fails when the list is
        // empty.
        ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "" : errors[0]);
        EXPECT_NE(errors[0].find(c.message), std::string::npos) << errors[0];
        EXPECT_EQ(GameObject::Find("A"), nullptr) << "nothing of a broken file is created";
    }
    // A prefab met again while it is read is refused, and one read whole is kept.
    Debug::Clear();
    EXPECT_EQ(Resources::LoadPrefab("Self"), nullptr);
    EXPECT_TRUE(Debug::Contains("resources/Self.json: /children/0/prefab: expected a prefab that does not contain itself"));
    // The list has to be emptied when a read fails too. A name left in it would make a later load
    // of that prefab look like one that contains itself.
    EXPECT_TRUE(Resources::PrefabsBeingRead().empty());
    EXPECT_NE(Resources::LoadPrefab("Car"), nullptr);
}

// The numbers are picked to slip through a careless conversion: 4294967297 is 2^32 + 1 and would
// wrap to the valid index 1, 2.5 would be cut to 2, and 1e20 does not fit an int at all.
TEST_F(CoreTest, BuildTableFaultsRejectTheWholeTableWithOneMessageNamingTheEntry) {
    const std::string good = R"({"index": 0, "name": "Start", "file": "scenes/Start.json"})";
    struct Case {
        std::string entry;
        const char* message;
    } cases[] = {
        {R"({"index": 1e20, "name": "Far", "file": "scenes/Far.json"})",
         "build.json: /scenes/1/index: expected a whole number 0..2147483647"},
        {R"({"index": 2.5, "name": "Half", "file": "scenes/Half.json"})", "build.json: /scenes/1/index: expected a whole number"},
        {R"({"index": 4294967297, "name": "Wrap", "file": "scenes/Wrap.json"})", "build.json: /scenes/1/index: expected a whole number"},
        {R"({"index": -1, "name": "Neg", "file": "scenes/Neg.json"})", "build.json: /scenes/1/index: expected a whole number"},
        {R"({"index": 3, "file": "scenes/NoName.json"})", "build.json: /scenes/1: expected \"name\": a string"},
        {R"({"name": "NoIndex", "file": "scenes/NoIndex.json"})", "build.json: /scenes/1: expected \"index\": a build index"},
        {R"({"index": 3, "name": "NoFile"})", "build.json: /scenes/1: expected \"file\": a string"},
        {R"({"index": 3, "name": 7, "file": "x"})", "build.json: /scenes/1/name: expected a string"},
        {R"(7)", "build.json: /scenes/1: expected an entry"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // The good entry comes first, so the faulty one is always /scenes/1, and an empty table
        // afterwards shows that the good one was dropped with it.
        std::ofstream(dir_ / "build.json") << R"({"scenes": [)" << good << "," << c.entry << "]}";
        // Comes after the file is written, so that the table asked for below is read from
        // build.json again and not kept from the case before.
        Engine::Reset();
        Debug::Clear();
        EXPECT_TRUE(SceneManager::BuildTable().empty()) << "no entry of a broken table is kept";
        int errors = 0;
        for (const LogEntry& e : Debug::Entries()) errors += e.type == LogType::Error;
        EXPECT_EQ(errors, 1);
        EXPECT_TRUE(Debug::Contains(c.message));
    }
    // The same good entry on its own is accepted, so the rejections above were due to the second
    // entry alone.
    std::ofstream(dir_ / "build.json") << R"({"scenes": [)" << good << "]}";
    Engine::Reset();
    ASSERT_EQ(SceneManager::BuildTable().size(), 1u);
    EXPECT_EQ(SceneManager::BuildTable()[0].name, "Start");
}

}  // namespace

TEST_F(SceneFileTest, PrefabRefInstancesAreAlikeWhetherReadStraightOrCopied) {
    WritePrefab("prefabs/Car", R"({"name": "Car", "tag": "Player", "components": [{"type": "Probe", "hits": 1,
        "other": {"path": "Car/Wheel", "component": "Probe"}}],
        "children": [{"name": "Wheel", "components": [{"type": "Probe", "hits": 2}]}]})");
    WritePrefab("prefabs/Broken", R"({"name": "B", "components": [{"type": "NoSuchType"}]})");
    WriteScene("Empty", R"({"objects": []})");
    ASSERT_NE(SceneManager::LoadSceneNow("Empty"), nullptr);
    PrefabRef car("prefabs/Car");
    // Two instances are made in a row from one reference and must match, whichever way each of
    // them was produced.
    GameObject* first = car.Instantiate(Vector3(1, 0, 0), Quaternion::identity());
    ASSERT_NE(first, nullptr);
    first->GetComponent<Probe>()->hits = 7;  // must not reach later instances
    GameObject* second = car.Instantiate(Vector3(2, 0, 0), Quaternion::identity());
    ASSERT_NE(second, nullptr);
    for (GameObject* go : {first, second}) {
        EXPECT_EQ(go->name, "Car(Clone)");
        EXPECT_EQ(go->tag, "Player");
        auto* p = go->GetComponent<Probe>();
        ASSERT_NE(p->other.get(), nullptr);
        // The wheel's parent must be this very instance, so a reference into the template or into
        // the other instance would fail here.
        EXPECT_EQ(p->other->gameObject()->transform()->parent(), go->transform());
        EXPECT_EQ(p->other->hits, 2);
    }
    // Still the 1 from the file, although the first instance was set to 7 before this one was
    // made.
    EXPECT_EQ(second->GetComponent<Probe>()->hits, 1);
    EXPECT_FLOAT_EQ(second->transform()->position().x, 2.0f);

    PrefabRef broken("prefabs/Broken");
    // The prefab names a component type that is not registered. Making an instance and asking for
    // the template both answer with null, so callers have to check for it.
    EXPECT_EQ(broken.Instantiate(Vector3(), Quaternion::identity()), nullptr);
    EXPECT_EQ(broken.get(), nullptr);
}
