// A DLL named oleacc.dll that is not the system's, placed beside the tests:
// what a program that searched its own folder first would load.
extern "C" __declspec(dllexport) int LumarowDecoy() { return 1; }
