// The relationship data file, grouped by whose feelings the meters measure.
#pragma once

#include "state/data/collection_data.h"

namespace hm {

struct RelationshipMeter {
  int32_t m_ID = 0;
  std::string m_WhoseRelationship;
  int32_t m_InitialValue = 0, m_MaxValue = 0;
  std::string m_Variable;
};

// One lead's meters, in the order of the others.
struct RelationshipStatus {
  int32_t m_ID = 0;
  std::string m_Name;
  std::vector<RelationshipMeter> m_RelationshipMeters;
};

std::vector<RelationshipStatus> ParseXMLDataToList(const VNRelationshipChartData& data);

}  // namespace hm
