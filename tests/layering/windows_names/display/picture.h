// A method named like a Windows A/W macro.
struct Picture {
    int LoadImage(const char* fileName);  // the check names this line
    int LoadImageA(const char* fileName);  // a name of its own: fine
};
