/*
 * Turns the flat list of relationship records into one row per lead, numbering rows and meters
 * from 0 in file order.
 */
#include "extras/relationships/relationship_status.h"

namespace hm {

std::vector<RelationshipStatus> ParseXMLDataToList(const VNRelationshipChartData& data) {
  std::vector<RelationshipStatus> rows;
  for (const VNRelationshipStatus& record : data.relationshipstatus) {
    // Only the last row is compared, so a lead's records must stand together in the file: A, A, B
    // gives two rows, but A, B, A gives three.
    if (rows.empty() || rows.back().m_Name != record.main) {
      rows.push_back({static_cast<int32_t>(rows.size()), record.main, {}});
    }
    auto& meters = rows.back().m_RelationshipMeters;
    meters.push_back({static_cast<int32_t>(meters.size()), record.name, record.initialvalue, record.maxvalue,
                      record.variable});
  }
  return rows;
}

}  // namespace hm
