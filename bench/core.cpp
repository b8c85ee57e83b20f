// Engine core figures: frame dispatch, timed calls, scene loading and
// component lookups, each beside the baseline it is judged against.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Reflection.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"

using namespace platform;

namespace {

// Times the engine's hot paths and sets plain C++ loops beside them for comparison. The small
// component types are payloads: one does nothing when updated, one counts timed calls, two carry
// fields for the scene loader, and the templated parts fill up an object for lookups. Engine state
// is global, so the benchmarks that create objects call Engine::Reset first and rebuild what they
// need. For scene loads, SceneFile registers the types, writes the JSON and points the engine at
// it, and the timed loops then load build index 0.
class Empty : public Behaviour {
public:
    // The body is empty so that the frame figure is the cost of reaching each behaviour, not of
    // work done in it.
    void Update() override {}
};

class Ticker : public Behaviour {
public:
    int fired = 0;
    void Tick() { ++fired; }
};

// A component with a few typical fields for the load figure.
class Widget : public Behaviour {
public:
    int count = 0;
    float speed = 0;
    Vector3 offset;
    std::string label;
    // Given in the scene file as another object's name, so a load also has to turn names into
    // references.
    Ref<GameObject> link;
};
class Marker : public Behaviour {
public:
    bool flag = false;
    Color tint;
};

constexpr int kN = 10000;

void BM_FrameDispatch(benchmark::State& state) {
    Engine::Reset();
    for (int i = 0; i < kN; ++i) GameObject::New("B")->AddComponent<Empty>();
    Engine::Frame(1.0f / 60.0f);  // Start every behaviour
    for (auto _ : state) Engine::Frame(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * kN);
    // Inverting the rate gives seconds per call, shown with an SI prefix. One pass of 10000 calls
    // in 50 us is 50e-6 / 10000 = 5e-9, printed as 5n.
    state.counters["ns_per_call"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kN, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    Engine::Reset();
}
BENCHMARK(BM_FrameDispatch)->Unit(benchmark::kMicrosecond);

void BM_FrameDispatchBaseline_VirtualLoop(benchmark::State& state) {
    Engine::Reset();
    std::vector<Behaviour*> all;
    for (int i = 0; i < kN; ++i) all.push_back(GameObject::New("B")->AddComponent<Empty>());
    for (auto _ : state) {
        for (Behaviour* b : all) b->Update();
        // Makes the compiler treat memory as changed, so the calls of one pass can't be merged
        // with those of the next.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kN);
    state.counters["ns_per_call"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kN, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    Engine::Reset();
}
BENCHMARK(BM_FrameDispatchBaseline_VirtualLoop)->Unit(benchmark::kMicrosecond);

void BM_TimedCallsScheduledAndFired(benchmark::State& state) {
    Engine::Reset();
    std::vector<Ticker*> tickers;
    for (int i = 0; i < 100; ++i) tickers.push_back(GameObject::New("T")->AddComponent<Ticker>());
    // A fixed seed gives every run the same series of delays. It is set once, outside the loop, so
    // later passes continue the series instead of repeating it.
    Random::InitState(7);
    for (auto _ : state) {
        // Each ticker receives 100 of the 10000 calls, with delays of up to one second. The loop
        // below then runs frames until none is pending, so ns_per_call covers scheduling, firing
        // and the roughly 60 frames in between.
        for (int i = 0; i < kN; ++i) tickers[static_cast<size_t>(i % 100)]->Invoke(&Ticker::Tick, Random::Range(0.0f, 1.0f));
        while (Engine::PendingTimedCalls() > 0) Engine::Frame(1.0f / 60.0f);
    }
    state.counters["ns_per_call"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kN, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    Engine::Reset();
}
BENCHMARK(BM_TimedCallsScheduledAndFired)->Unit(benchmark::kMillisecond);

// A scene of `n` objects, each with a transform and three components (two
// kinds, a reference to another object among them), as scene files are.
struct SceneFile {
    std::filesystem::path dir;
    std::string text;
    // Leaves global state behind: the registered types, the content root and the build table. The
    // load loops set only the build table again after each Engine::Reset and count on the other
    // two staying.
    explicit SceneFile(int n) {
        // The names given here must match the JSON keys written below.
        TypeRegistry::Register<Widget>("Widget")
            .Field("count", &Widget::count)
            .Field("speed", &Widget::speed)
            .Field("offset", &Widget::offset)
            .Field("label", &Widget::label)
            .Field("link", &Widget::link);
        TypeRegistry::Register<Marker>("Marker").Field("flag", &Marker::flag).Field("tint", &Marker::tint);
        dir = std::filesystem::temp_directory_path() / "carpark_bench_scene";
        std::filesystem::create_directories(dir / "scenes");
        std::ostringstream s;
        s << "{\"objects\": [";
        // For i = 5 this writes O5 at x = 5, turned 5 degrees, with its link naming O2. Since i /
        // 2 never exceeds i, a link names an earlier object, or O0 itself for O0.
        for (int i = 0; i < n; ++i) {
            s << (i ? "," : "") << "{\"name\": \"O" << i << "\", \"tag\": \"Car\", \"transform\": {\"position\": [" << i
              << ", 0, 1], \"rotation\": [0, " << (i % 360) << ", 0]}, \"components\": ["
              << "{\"type\": \"Widget\", \"count\": " << i << ", \"speed\": 1.5, \"offset\": [1, 2, 3], \"label\": \"w"
              << i << "\", \"link\": \"O" << (i / 2) << "\"},"
              << "{\"type\": \"Marker\", \"flag\": true, \"tint\": \"#FF8800\"},"
              << "{\"type\": \"Widget\", \"count\": 2}]}";
        }
        s << "]}";
        text = s.str();
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before any load opens it.
        std::ofstream(dir / "scenes" / "Big.json") << text;
        SetContentRoot(dir.string());
        SceneManager::SetBuildTable({{0, "Big", "scenes/Big.json"}});
    }
};

void BM_LoadScene2000x3(benchmark::State& state) {
    Engine::Reset();
    SceneFile f(2000);
    for (auto _ : state) {
        Scene* s = SceneManager::LoadSceneNow(0);
        benchmark::DoNotOptimize(s);
        // Teardown stays off the clock. The build table has to be set again before the next pass
        // asks for index 0.
        state.PauseTiming();
        Engine::Reset();
        SceneManager::SetBuildTable({{0, "Big", "scenes/Big.json"}});
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadScene2000x3)->Unit(benchmark::kMillisecond);

// The same load at four sizes: the time per object should not grow with the scene.
void BM_LoadScenePerObject(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Engine::Reset();
    SceneFile f(n);
    for (auto _ : state) {
        Scene* s = SceneManager::LoadSceneNow(0);
        benchmark::DoNotOptimize(s);
        state.PauseTiming();
        Engine::Reset();
        SceneManager::SetBuildTable({{0, "Big", "scenes/Big.json"}});
        state.ResumeTiming();
    }
    // The 1e-6 makes the inverted rate read in microseconds. One 10 ms load of 2000 objects gives
    // 0.002 / 0.01 = 0.2 per second, inverted to 5 us per object.
    state.counters["us_per_object"] = benchmark::Counter(static_cast<double>(state.iterations()) * n * 1e-6,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LoadScenePerObject)->Arg(500)->Arg(2000)->Arg(8000)->Arg(32000)->Unit(benchmark::kMillisecond);

void BM_LoadSceneBaseline_ParseOnly(benchmark::State& state) {
    SceneFile f(2000);
    for (auto _ : state) {
        // The file is opened and read on every pass, so the figure holds reading and parsing but
        // no object creation.
        std::ifstream in(f.dir / "scenes" / "Big.json");
        std::stringstream ss;
        ss << in.rdbuf();
        Json doc = Json::parse(ss.str());
        benchmark::DoNotOptimize(doc);
    }
}
BENCHMARK(BM_LoadSceneBaseline_ParseOnly)->Unit(benchmark::kMillisecond);

// Ten component types on one object; the lookup asks for the last one.
template <int K>
class Part : public Behaviour {};
// Unrelated to Behaviour, so a lookup by this type has to find it through the component's second
// base.
class Interface {
public:
    virtual ~Interface() = default;
};
class Last : public Behaviour, public Interface {};

// Last is added at the end, so a search in order of adding passes every other component first.
// Engine::Reset in the callers disposes of the object.
GameObject* TenComponents() {
    GameObject* go = GameObject::New("Ten");
    go->AddComponent<Part<1>>();
    go->AddComponent<Part<2>>();
    go->AddComponent<Part<3>>();
    go->AddComponent<Part<4>>();
    go->AddComponent<Part<5>>();
    go->AddComponent<Part<6>>();
    go->AddComponent<Part<7>>();
    go->AddComponent<Part<8>>();
    go->AddComponent<Last>();
    return go;  // with its transform, ten
}

void BM_GetComponentOfTen(benchmark::State& state) {
    Engine::Reset();
    GameObject* go = TenComponents();
    for (auto _ : state) {
        // Hides the pointer's value from the compiler, which could otherwise do the lookup once
        // and reuse the result.
        benchmark::DoNotOptimize(go);
        benchmark::DoNotOptimize(go->GetComponent<Last>());
    }
    Engine::Reset();
}
BENCHMARK(BM_GetComponentOfTen);

// The same through an interface the component implements beside its base.
void BM_GetComponentOfTenByInterface(benchmark::State& state) {
    Engine::Reset();
    GameObject* go = TenComponents();
    for (auto _ : state) {
        benchmark::DoNotOptimize(go);
        benchmark::DoNotOptimize(go->GetComponent<Interface>());
    }
    Engine::Reset();
}
BENCHMARK(BM_GetComponentOfTenByInterface);

// Yardstick: a plain scan of ten pointers for the one whose kind matches,
// the least any lookup by type has to do.
struct Kinded {
    int kind;
};
void BM_GetComponentBaseline_PlainScanOfTen(benchmark::State& state) {
    // Each item has its own heap allocation, so the scan follows a pointer per element, as a
    // component list would.
    std::vector<std::unique_ptr<Kinded>> owned;
    std::vector<Kinded*> ptrs;
    for (int i = 0; i < 10; ++i) {
        owned.push_back(std::make_unique<Kinded>(Kinded{i}));
        ptrs.push_back(owned.back().get());
    }
    // Kinds run from 0 to 9, so the match is the tenth and last comparison.
    int want = 9;
    for (auto _ : state) {
        benchmark::DoNotOptimize(want);
        benchmark::DoNotOptimize(ptrs.data());
        Kinded* found = nullptr;
        for (Kinded* p : ptrs)
            if (p->kind == want) {
                found = p;
                break;
            }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_GetComponentBaseline_PlainScanOfTen);

// The same lookup over 64 such objects in turn, and the scan over as many
// lists: each lookup starts on an object whose own data is not at hand.
constexpr int kLookupObjects = 64;

void BM_GetComponentOfTen_64Objects(benchmark::State& state) {
    Engine::Reset();
    std::vector<GameObject*> objects;
    for (int i = 0; i < kLookupObjects; ++i) objects.push_back(TenComponents());
    size_t i = 0;
    for (auto _ : state) {
        // Wraps round: passes 0 to 63 visit each object once, and pass 64 returns to the first.
        GameObject* go = objects[i++ % kLookupObjects];
        benchmark::DoNotOptimize(go->GetComponent<Last>());
    }
    Engine::Reset();
}
BENCHMARK(BM_GetComponentOfTen_64Objects);

void BM_GetComponentBaseline_PlainScanOfTen_64Lists(benchmark::State& state) {
    // Holds all 640 items. Growing this vector moves only the owning pointers, so the raw pointers
    // in the lists stay valid.
    std::vector<std::unique_ptr<Kinded>> owned;
    std::vector<std::vector<Kinded*>> lists(kLookupObjects);
    for (auto& list : lists)
        for (int k = 0; k < 10; ++k) {
            owned.push_back(std::make_unique<Kinded>(Kinded{k}));
            list.push_back(owned.back().get());
        }
    int want = 9;
    size_t i = 0;
    for (auto _ : state) {
        // Keeps the compiler from treating the wanted kind as a known constant.
        benchmark::DoNotOptimize(want);
        const std::vector<Kinded*>& list = lists[i++ % kLookupObjects];
        Kinded* found = nullptr;
        for (Kinded* p : list)
            if (p->kind == want) {
                found = p;
                break;
            }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_GetComponentBaseline_PlainScanOfTen_64Lists);

}  // namespace
