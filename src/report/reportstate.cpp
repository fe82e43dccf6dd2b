#include "reportstate.h"

#include "desktop/globals.h"

namespace report {

charts::ChartHeader ReportHeader(const ReportState &state)
{
    return {project::glb_Intest2, state.sRecord,      state.sNomeMese,     project::glb_Anno,
            state.model.sIntest0, project::glb_Intest1, state.model.sCampoOK};
}

} // namespace report
