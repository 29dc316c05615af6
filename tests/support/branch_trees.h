// Branch-tree data files for tests and benchmarks.
#pragma once

#include <string>

#include <fmt/format.h>

#include "state/data/collection_data.h"

namespace hm {

inline std::string BranchTreeXml(const std::vector<VNBranchTreeNode>& nodes) {
  std::string xml;
  for (const VNBranchTreeNode& node : nodes) {
    xml += fmt::format(
        "<VNBranchTreeNode chapter='{}' id='{}' column='{}' row='{}' imageId='{}' connected='{}'>{}"
        "</VNBranchTreeNode>",
        node.chapter, node.id, node.column, node.row, node.imageId, node.connected, node.TextValue);
  }
  return "<VNBranchTreeData><VNBranchTreeNodes>" + xml + "</VNBranchTreeNodes></VNBranchTreeData>";
}

// Chapter 1 as one icon in each column, each leading to the next.
inline std::vector<VNBranchTreeNode> ChainOfNodes(int count) {
  std::vector<VNBranchTreeNode> nodes;
  for (int id = 1; id <= count; ++id)
    nodes.push_back({1, id, id, 4, 8, std::to_string(id < count ? id + 1 : 0)});
  return nodes;
}

}  // namespace hm
