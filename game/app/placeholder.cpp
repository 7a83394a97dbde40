// Placeholder translation unit until the game classes land; keeps the library target valid.
namespace bubble_placeholder { int unused = 0; }
