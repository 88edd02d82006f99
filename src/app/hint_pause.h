#pragma once
// The application's tooltip delay: how long the mouse rests on a control before its
// tooltip appears, for every window of the program.
void SetApplicationHintPause(int ms);
// The delay in effect now.
int ApplicationHintPause();
