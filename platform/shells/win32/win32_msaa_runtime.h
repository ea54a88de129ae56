// The system's accessibility runtime for the Windows shell's screen-reader
// objects: oleacc, oleaut32 and ole32, loaded from the system folder on the
// first question (never from the program's own folder, where the zip build
// may lie beside any file), and the user-interface thread's COM apartment.
// A program that no screen reader asks about loads none of it.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <ole2.h>

// The system functions the objects and the frames need.
struct MsaaRuntime {
    LRESULT(WINAPI* lresultFromObject)(REFIID, WPARAM, LPUNKNOWN) = nullptr;
    HRESULT(WINAPI* accessibleObjectFromWindow)(HWND, DWORD, REFIID, void**) = nullptr;
    BSTR(WINAPI* sysAllocString)(const OLECHAR*) = nullptr;
    HRESULT(WINAPI* coCreateInstance)(REFCLSID, LPUNKNOWN, DWORD, REFIID, LPVOID*) = nullptr;
};

// Loads the runtime and joins a single-threaded apartment on this thread,
// once; null when this Windows lacks any of it, or when the thread is
// already in the multi-threaded apartment: there the objects would be
// called from other threads, which neither they nor the layer allow, so
// the program offers no objects rather than unsafe ones.
const MsaaRuntime* StartMsaaRuntime();
// The program ends: the apartment is left, if StartMsaaRuntime joined it.
void EndMsaaRuntime();

// A DLL of the system folder by name (L"oleacc.dll"), with the DLLs it
// needs from there too; null when missing.
HMODULE LoadSystemLibrary(const wchar_t* name);
// Joins a single-threaded apartment on this thread through `coInitializeEx`:
// true when the thread is in one now (a join that CoUninitialize undoes),
// false when it is in the multi-threaded apartment or COM refuses.
bool JoinSingleThreadedApartment(HRESULT(WINAPI* coInitializeEx)(LPVOID, DWORD));
