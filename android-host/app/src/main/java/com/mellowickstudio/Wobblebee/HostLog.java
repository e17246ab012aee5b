package com.mellowickstudio.Wobblebee;

/** Where the host's own log lines go: logcat on a phone, standard error in a bare JVM. */
public interface HostLog {
    void info(String text);

    void warn(String text);

    HostLog STDERR = new HostLog() {
        @Override
        public void info(String text) {
            System.err.println("I/WobblebeeHost: " + text);
        }

        @Override
        public void warn(String text) {
            System.err.println("W/WobblebeeHost: " + text);
        }
    };
}
