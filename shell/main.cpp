// The program's entry point: the application object, then the framework's start (the
// application's InitInstance and the message loop).
#include "platform/framework/win_app.h"
#include "shell/draw_app.h"

CDrawApp theApp;

int main(int argc, char** argv) { return AfxWinMain(argc, argv); }
