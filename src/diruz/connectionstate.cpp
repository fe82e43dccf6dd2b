/*
 * Maps each transfer state to a status line, the link flag and, for Disconnected, a message box as
 * well.
 */
#include "connectionstate.h"

#include "desktop/messagebox.h"

namespace diruz {

void Inet1_StateChanged(int State, int16_t &bConnesso, desktop::StatusLog &log)
{
    QString text;
    switch (State) {
    case NoState: text = QStringLiteral("Connessione URL - non sono disponibili informazioni"); break;
    case Resolving: text = QStringLiteral("Cerca l'indirizzo IP del server Diruz ZOK"); break;
    case Resolved: text = QStringLiteral("Validita' dell'indirizzo IP verificata"); break;
    case Connecting: text = QStringLiteral("Connessione in corso al server Diruz ZOK"); break;
    case Disconnected:
        text = QStringLiteral("Server cloud ZOK disconnesso o impossibile effettuare una connessione");
        break;
    case Error: text = QStringLiteral("Server cloud ZOK disconnesso"); break;
    default: break;
    }

    // Only the states before Connected are logged here. States from Connected on have no text,
    // except Disconnected and Error, which are logged below.
    if (State < Connected)
        log.AddItem(text);
    // Every state from Resolving to ResponseCompleted marks the link up. NoState, Disconnecting
    // and Completed leave the flag unchanged.
    if (State >= Resolving && State <= ResponseCompleted)
        bConnesso = -1;
    if (State == Disconnected) {
        bConnesso = 0;
        log.AddItem(text);
        desktop::MsgBox(text, desktop::MsgIcon::Critical, QStringLiteral("Errore di connessione"));
    } else if (State == Error) {
        bConnesso = 0;
        log.AddItem(text);
    }
}

} // namespace diruz
