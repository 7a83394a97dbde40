package org.pond.bubble.launch;

import java.io.File;
import java.lang.reflect.Method;
import java.net.URL;
import java.net.URLClassLoader;
import java.util.Arrays;

/**
 * Loads the host classes through a class loader of their own, as a phone's runtime does
 * with an application's classes, and runs the bridge test inside it.
 * args: the host classes' directory, then the test's own arguments.
 */
public final class Main {
    private Main() {}

    public static void main(String[] args) throws Exception {
        try {
            Class.forName("org.pond.bubble.AppActivity");
            System.out.println("FAIL - the host classes are visible to the system class loader");
            System.exit(1);
        } catch (ClassNotFoundException expected) {
            // As it should be: only the loader below sees them.
        }
        URL[] path = {new File(args[0]).toURI().toURL()};
        int status;
        try (URLClassLoader loader = new URLClassLoader("host", path, ClassLoader.getPlatformClassLoader())) {
            Class<?> test = Class.forName("org.pond.bubble.test.BridgeTest", true, loader);
            Method run = test.getMethod("run", String[].class);
            status = (Integer) run.invoke(null, (Object) Arrays.copyOfRange(args, 1, args.length));
        }
        System.exit(status);
    }
}
