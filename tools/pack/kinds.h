// The kinds of source. Each has a file of its own and a row in kinds.cpp.
#pragma once

#include "pack/plan.h"

namespace hm::pack {

// Adds the steps for everything in the plan's content folder.
void PlanContent(Plan& plan);

// Kinds of file in a package's folder.
void PlanPicture(const Source& source, Plan& plan);
void PlanRig(const Source& source, Plan& plan);
void PlanCuts(const Source& source, Plan& plan);
void PlanMusic(const Source& source, Plan& plan);
void PlanSound(const Source& source, Plan& plan);

// Kinds with a place of their own in the content folder.
void PlanNews(Plan& plan);
void PlanTexts(Plan& plan);
void PlanVideos(Plan& plan);
void PlanVoices(Plan& plan);

}  // namespace hm::pack
