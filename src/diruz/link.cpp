/*
 * Request on a LinkState: DoEvents lets the state handlers set bConnesso before it is read.
 */
#include "link.h"

#include "desktop/pause.h"
#include "transfer.h"

namespace diruz {

bool Request(LinkState &link, Transfer &Inet1, const QString &url, int *status)
{
    link.RichTBox1.clear();
    link.RichTBox1 = Inet1.OpenURL(url, status);
    desktop::DoEvents();
    return link.bConnesso != 0;
}

} // namespace diruz
