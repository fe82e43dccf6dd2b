#pragma once
// The project-wide variables shared by the main window and the report window.
// The loaded record's header texts live with the record model.

#include <QString>
#include <cstdint>

namespace project {

inline QString glb_Record;    // " Record - Sito" cell of the clicked grid row
inline int16_t glb_Mese = 0;  // month 1..12 of that row
inline int16_t glb_Esito = 0; // result of the last routine that returns a status

// Back to the values at start: empty strings and zeros.
inline void resetGlobals()
{
    glb_Record.clear();
    glb_Mese = 0;
    glb_Esito = 0;
}

} // namespace project
