#include "recorddownload.h"

#include "basic/lines.h"
#include "basic/runtimeerror.h"
#include "basic/vbtext.h"
#include "desktop/environment.h"
#include "record/check.h"
#include "recordfile.h"

#include <QFile>

namespace catalogue {

QString TemporaryRecordPath()
{
    return desktop::AppPath() + QStringLiteral("/tmp/att_file_dat.txt");
}

RecordLoad DownloadRecord(diruz::LinkState &link, diruz::Transfer &Inet1, const QString &url,
                          desktop::StatusLog &log, QStringList &lines)
{
    log.AddItem(QStringLiteral("Richiesta file al cloud ZOK in corso"));
    int status = 0;
    if (!diruz::Request(link, Inet1, url, &status)) {
        log.AddItem(QStringLiteral("Richiesta dei dati al server fallita"));
        return RecordLoad::LinkDown;
    }
    if (status < 200 || status > 299)
        return RecordLoad::Failed;
    // Split once, for the count and the file; a reply of endless lines is not a record.
    const QStringList replyLines = basic::SplitLines(link.RichTBox1, record::MaxRecordLines + 1);
    if (replyLines.size() > record::MaxRecordLines)
        return RecordLoad::Failed;
    log.AddItem(QStringLiteral("Lunghezza dei dati correttamente ricevuti  : ") + basic::Str(double(link.RichTBox1.size())));

    const QString path = TemporaryRecordPath();
    QStringList items;
    try {
        SaveRichText(path, replyLines);
        log.AddItem(QStringLiteral("Dati acquisiti e salvati"));
        items = ReadRecordItems(path);
    } catch (const basic::RuntimeError &) {
        QFile::remove(path);
        return RecordLoad::Failed;
    }
    // The record is read whole: a file left behind does not undo that.
    QFile::remove(path);
    lines = std::move(items);
    return RecordLoad::Loaded;
}

} // namespace catalogue
