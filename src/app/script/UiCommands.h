#pragma once

namespace dg {

// Registers the widget and key commands of the script runner:
//   tap WIDGET | press WIDGET | release WIDGET
//   drag WIDGET DX DY            (virtual pixels)
//   slider WIDGET VALUE
//   key down|up|tap KEYNAME
//   expect widget WIDGET active|enabled true|false
//   expect widget WIDGET text ==|!=|contains "TEXT"
// A widget is named by its object path from a root or by a name that exactly one object carries.
void RegisterUiCommands();

}  // namespace dg
