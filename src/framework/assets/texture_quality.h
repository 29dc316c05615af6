// The stored choice between the ".sd" and the ".hd" packages.
#pragma once

namespace hm::inline KorvBase {

// The first read stores the default, which is low.
bool IsLowQualityTexture();
void SetLowQualityTexture(bool low);

}  // namespace hm::inline KorvBase
