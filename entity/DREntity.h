#pragma once

#include "framework/datatable/AssetNameRow.h"

namespace tervane {

/// One row of the entity table: an entity type id and the asset it shows.
class DREntity final : public framework::AssetNameRow<DREntity> {};

}  // namespace tervane
