#pragma once
// The program's entry, behind main(): the command line and the widget's run.
int NubeloMain(int argc, char **argv);
