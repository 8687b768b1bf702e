#include <benchmark/benchmark.h>

#include "datalake/vdl.h"
#include "engine/register_types.h"
#include "tests/support/test_app.h"

namespace {

/// A client that could not reach its endpoints: recording alone is measured.
struct Recording {
    test::TestApp t{false};
    Recording() {
        t.app.reset();
        t.app = std::make_unique<engine::Application>(t.platform);
        engine::RegisterEngineTypes(t.app->Types());
        engine::InstallEngineSystems(*t.app, {t.files.AssetPath()});
        VexmoorDL::RegisterDataLakeTypes(t.app->Types());
        auto& vdl = *VexmoorDL::VDL::Instance();
        vdl.GetSettings().BackgroundEventUpload = false;
        VexmoorDL::ConfigurationVDL configuration;
        configuration.environmentKeyLive = "key";
        configuration.environmentKey = 1;
        configuration.collectUrl = "https://127.0.0.1:1/collect";
        configuration.engageUrl = "https://127.0.0.1:1/engage";
        vdl.StartSDK(configuration, "bench-user");
    }
    ~Recording() { t.app->Shutdown(); }
};

// One game event with the parameters a level completion carries, recorded and run. The store
// takes a few thousand before it is full, so the buffer is written out and emptied between
// batches, outside the timing, as the upload would.
void BM_RecordEvent(benchmark::State& state) {
    Recording r;
    auto& vdl = *VexmoorDL::VDL::Instance();
    int sinceEmptied = 0;
    for (auto _ : state) {
        VexmoorDL::GameEventVDL e("vx_level_completed");
        e.AddParam("pr_level", VexmoorDL::Value(std::int32_t{12}))
            .AddParam("pr_user_id", VexmoorDL::Value("bench-user"))
            .AddParam("pr_placement", VexmoorDL::Value("Game"))
            .AddParam("pr_balance", VexmoorDL::Value("1450"));
        vdl.RecordEvent(e).Run();
        if (++sinceEmptied == 2000) {
            state.PauseTiming();
            vdl.Delegated()->FlushPending();
            vdl.Delegated()->ClearPersistentData();
            sinceEmptied = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_RecordEvent)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
