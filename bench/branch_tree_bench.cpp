// A branch tree of 1,000 nodes, all on the save's path. Its first opening, up to the finished draw list,
// should take under 30 ms, and scrolling it should use objects only for what is near the view.

#include <benchmark/benchmark.h>

#include "driver/driver.h"
#include "engine/io/asset.h"
#include "engine/render/graphics.h"
#include "engine/scene/template.h"
#include "engine/ui/scroll_rect.h"
#include "extras/branch_tree/branch_tree_chapter_script.h"
#include "state/game_utility.h"
#include "support/branch_trees.h"
#include "support/build_folder.h"
#include "support/temp_folder.h"

namespace hm {
namespace {

constexpr int kNodes = 1000;

class LongTree {
 public:
  LongTree() {
    m_driver.Frame();
    GameUtility::InitializeGameServices();
    GameLoader::Instance().LoadGameStateDatas();
    for (const VNBranchTreeNode& node : ChainOfNodes(kNodes)) {
      m_data.nodes[node.id] = node;
      // The path takes every node's id in the chain's order, so lighting it up concerns the whole
      // tree.
      m_path.push_back(node.id);
    }
  }

  // A screen whose tree has not been built yet.
  void Prepare() {
    // The first call finds no tree. Each later one removes the previous screen through the tree's
    // parent, or the screens would pile up from one iteration to the next.
    if (m_tree) m_tree->Owner().Parent()->Destroy();
    const auto screen = Template::Decode(
        {"screen", "screen.xml", R"(<Object> <Canvas/> <Include template="BranchTree/Chapter"/> </Object>)"});
    m_tree =
        m_driver.engine().scene().Instantiate(*screen)->GetComponentInChildren<BranchTreeChapterScript>();
    m_tree->Init(m_data);
    // The new screen has its first frame here, while the benchmark's clock is paused, so that Open
    // is charged only for the tree.
    Frame();
  }

  void Open() {
    m_tree->SetActive(true);
    m_tree->StartGeneratingBranchTree();
    m_tree->LightUpCurrentPath(m_path);
    m_tree->ReLightUpVisiblePath();
    Frame();
  }

  void ScrollTo(float position) {
    m_tree->Owner().GetComponent<ScrollRect>()->SetNormalizedPosition(kX, position);
    Frame();
  }

  std::vector<BranchTreeIconScript*> Objects() const {
    return m_tree->Owner().GetComponentsInChildren<BranchTreeIconScript>();
  }

 private:
  void Frame() {
    m_driver.engine().RunFrame(Driver::kFrame);
    m_driver.engine().graphics().BuildList();
  }

  VNBranchTreeDictData m_data;
  std::vector<int32_t> m_path;
  // Stands before the driver, which is given its path and has to be destroyed before the folder
  // is.
  TempFolder m_folder;
  Driver m_driver{{.app = {.dataFolder = m_folder.Path(),
                           .assetsFolder = BuildFolder() / "assets",
                           .firstScene = "EmptyScene"}}};
  Ref<BranchTreeChapterScript> m_tree;
};

void OpenBranchTree(benchmark::State& state) {
  // One game serves all iterations; only the screen is made anew.
  LongTree tree;
  for (auto _ : state) {
    state.PauseTiming();
    tree.Prepare();
    state.ResumeTiming();
    tree.Open();
  }
}
BENCHMARK(OpenBranchTree)->Unit(benchmark::kMillisecond);

void ScrollBranchTree(benchmark::State& state) {
  LongTree tree;
  tree.Prepare();
  tree.Open();
  int step = 0;
  // Goes through 0, 0.001 and so on to 0.999, then back to 0 at step 1000: many small moves, and
  // now and then a jump over the whole tree.
  for (auto _ : state) tree.ScrollTo(static_cast<float>(step++ % kNodes) / kNodes);
  // Counted once, after the last scroll: the icon objects under the tree, then those of them that
  // are live. A number near 1,000 would mean an object for every node.
  state.counters["objects"] = tree.Objects().size();
  state.counters["in use"] = std::ranges::count_if(tree.Objects(), &Component::Live);
}
BENCHMARK(ScrollBranchTree)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hm
