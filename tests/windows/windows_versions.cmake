# The oldest Windows that has each function the programs import from Windows' own DLLs, as
# "major.minor" (5.0 is Windows 2000, 5.1 XP, 6.0 Vista), after Microsoft's documentation of
# each. An import that is not listed here fails the check until it is added.
set(windows_versions
    # ADVAPI32: the stack protector's runtime seeds its canary from these.
    CryptAcquireContextA=5.1
    CryptGenRandom=5.1
    CryptReleaseContext=5.1
    # KERNEL32
    AddVectoredExceptionHandler=5.1
    CloseHandle=5.0
    CreateEventA=5.0
    CreateSemaphoreA=5.0
    CreateSemaphoreW=5.0
    DeleteCriticalSection=5.0
    DuplicateHandle=5.0
    EnterCriticalSection=5.0
    FormatMessageA=5.0
    FreeLibrary=5.0
    GetCurrentProcess=5.0
    GetCurrentProcessId=5.0
    GetCurrentThread=5.0
    GetCurrentThreadId=5.0
    GetHandleInformation=5.0
    GetLastError=5.0
    GetModuleHandleA=5.0
    GetModuleHandleW=5.0
    GetProcAddress=5.0
    GetProcessAffinityMask=5.0
    GetStartupInfoA=5.0
    GetSystemTimeAsFileTime=5.0
    GetThreadContext=5.0
    GetThreadPriority=5.0
    GetTickCount=5.0
    GetTickCount64=6.0
    InitializeCriticalSection=5.0
    IsDBCSLeadByteEx=5.0
    IsDebuggerPresent=5.0
    LeaveCriticalSection=5.0
    LoadLibraryA=5.0
    LoadLibraryW=5.0
    LocalFree=5.0
    MultiByteToWideChar=5.0
    OpenProcess=5.0
    OutputDebugStringA=5.0
    QueryPerformanceCounter=5.0
    QueryPerformanceFrequency=5.0
    RaiseException=5.0
    ReleaseSemaphore=5.0
    RemoveVectoredExceptionHandler=5.1
    ResetEvent=5.0
    ResumeThread=5.0
    SetEvent=5.0
    SetLastError=5.0
    SetProcessAffinityMask=5.0
    SetThreadContext=5.0
    SetThreadPriority=5.0
    SetUnhandledExceptionFilter=5.0
    Sleep=5.0
    SuspendThread=5.0
    TlsAlloc=5.0
    TlsFree=5.0
    TlsGetValue=5.0
    TlsSetValue=5.0
    TryEnterCriticalSection=5.0
    VirtualProtect=5.0
    VirtualQuery=5.0
    WaitForMultipleObjects=5.0
    WaitForSingleObject=5.0
    WideCharToMultiByte=5.0)

# msvcrt.dll is taken as a whole: mingw-w64 links against the C runtime as Windows XP ships it,
# and reaches anything newer through GetProcAddress, not through an import.
set(msvcrt_version 5.1)
