#include "connectionstate.h"

#include "shell/messagebox.h"

namespace diruz {

void Inet1_StateChanged(int State, shell::Form1Vars &form, shell::StatusLog &log)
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

    if (State < Connected)
        log.AddItem(text);
    if (State >= Resolving && State <= ResponseCompleted)
        form.bConnesso = -1;
    if (State == Disconnected) {
        form.bConnesso = 0;
        log.AddItem(text);
        shell::MsgBox(text, shell::MsgIcon::Critical, QStringLiteral("Errore di connessione"));
    } else if (State == Error) {
        form.bConnesso = 0;
        log.AddItem(text);
    }
}

} // namespace diruz
