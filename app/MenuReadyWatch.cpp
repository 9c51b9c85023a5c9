#include "app/MenuReadyWatch.h"

#include "flow/GameEntry.h"
#include "flow/procedure/ProcedureMain.h"
#include "framework/component/ServiceComponents.h"
#include "ui/UIExtension.h"
#include "ui/UIFormId.h"

#include <spdlog/spdlog.h>

namespace tervane {

void MenuReadyWatch::Update() {
    if (m_Fired) {
        return;
    }
    ++m_Frames;
    // The menu opens only over a level; before that the form table may not even be loaded.
    auto* procedures = GameEntry::Procedure();
    if (procedures == nullptr || dynamic_cast<ProcedureMain*>(procedures->CurrentProcedure()) == nullptr) {
        return;
    }
    if (UIExtension::HasUIForm(UIFormId::MenuMainForm) &&
        !UIExtension::HasUIForm(UIFormId::SceneChangeForm)) {
        m_Fired = true;
        spdlog::info("{} after {} frames", Marker, m_Frames);
    }
}

}  // namespace tervane
