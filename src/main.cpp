// Process entry; the start-up sequence lives in the core.
int main(int argc, char** argv) {
    (void)argc;
    (void)argv;
    return 0;
}
