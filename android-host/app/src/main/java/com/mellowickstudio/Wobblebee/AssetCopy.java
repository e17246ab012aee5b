package com.mellowickstudio.Wobblebee;

import java.io.BufferedReader;
import java.io.File;
import java.io.FileInputStream;
import java.io.FileNotFoundException;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.InputStreamReader;
import java.io.OutputStream;
import java.io.OutputStreamWriter;
import java.io.Writer;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.HashSet;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;
import java.util.Set;
import java.util.zip.CRC32;

/**
 * Copies the packaged assets out as plain files, since the game's engine reads plain files.
 * Plain Java: the source is the APK's asset manager on a phone, a folder in a test.
 *
 * Step by step, when the stamp (what was installed) differs from the one the folder holds:
 * every packaged file is compared by size and checksum with what the folder's index says
 * it holds; only those that differ (or are missing) are copied, into a staging folder
 * beside it. Once all are staged, the new index is written there: from that moment the
 * update counts as made, and its files are moved into the folder, files no longer packaged
 * are removed, and the index goes in last. A start that finds a complete staging folder
 * (the app was killed while moving) finishes the move first.
 *
 * It does not touch the folder before everything is staged: a failure (storage full, a
 * packaged file that cannot be read) leaves the old folder whole, logged, and the next start
 * tries again. It does not read anything when the stamp is unchanged.
 */
public final class AssetCopy {
    /** Read side, shaped like Android's AssetManager: list() of a file is empty, open() of a folder fails. */
    public interface Source {
        String[] list(String path) throws IOException;

        InputStream open(String path) throws IOException;
    }

    /** The folders of the assets, the engine's search paths. */
    public static final String[] FOLDERS = {"Armatures", "misc", "scenes", "sounds", "starsPop", "promotion"};

    /** The staging folder is the folder's name with this after it. */
    public static final String STAGING_SUFFIX = ".new";

    private static final String INDEX = ".installed";

    private AssetCopy() {}

    /** What one file is: its size and CRC-32. */
    private static final class Entry {
        final long size;
        final long crc;

        Entry(long size, long crc) {
            this.size = size;
            this.crc = crc;
        }

        boolean same(Entry o) {
            return o != null && o.size == size && o.crc == crc;
        }
    }

    /** A folder's index: the stamp it was made for, and each file by its path. */
    private static final class Index {
        String stamp;
        final Map<String, Entry> files = new LinkedHashMap<>();
        final List<String> folders = new ArrayList<>();  // empty packaged folders
    }

    /** Makes target hold the assets for stamp; returns false (and leaves target as it was) on a failure. */
    public static boolean unpack(Source source, File target, String stamp, HostLog log) {
        File staging = new File(target.getParentFile(), target.getName() + STAGING_SUFFIX);
        try {
            finishInterruptedMove(staging, target, log);
        } catch (IOException e) {
            log.warn("cannot finish moving the unpacked assets into " + target + ": " + e);
            return false;
        }
        Index old = readIndex(new File(target, INDEX));
        if (old != null && stamp.equals(old.stamp)) return true;
        if (old == null) old = new Index();

        deleteTree(staging);
        Index fresh = new Index();
        fresh.stamp = stamp;
        int copied;
        try {
            copied = stage(source, target, staging, old, fresh);
            writeIndex(fresh, new File(staging, INDEX));
        } catch (IOException e) {
            log.warn("cannot unpack the assets: " + e + "; " + target + " stays as it was");
            deleteTree(staging);
            return false;
        }
        int removed;
        try {
            removed = moveIn(staging, target, fresh);
        } catch (IOException e) {
            log.warn("cannot move the unpacked assets into " + target + ": " + e + "; the next start finishes it");
            return false;
        }
        log.info("assets unpacked for " + stamp + ": " + copied + " copied, " + (fresh.files.size() - copied)
                + " kept, " + removed + " removed");
        return true;
    }

    // ---- staging

    private static int stage(Source source, File target, File staging, Index old, Index fresh) throws IOException {
        List<String> leaves = new ArrayList<>();
        for (String folder : FOLDERS) walk(source, folder, leaves);
        int copied = 0;
        for (String path : leaves) {
            try {
                Entry was = old.files.get(path);
                File installed = new File(target, path);
                // The folder's own file must still be what its index says (its size, at least).
                if (was != null && installed.isFile() && installed.length() == was.size) {
                    Entry now = measure(source, path);
                    if (now.same(was)) {
                        fresh.files.put(path, now);
                        continue;
                    }
                }
                fresh.files.put(path, copy(source, path, new File(staging, path)));
                ++copied;
            } catch (FileNotFoundException emptyFolder) {
                // Listed with nothing in it, and the asset manager cannot open a folder.
                fresh.folders.add(path);
            }
        }
        return copied;
    }

    /** Every path under path with nothing listed under it: the files, and the empty folders. */
    private static void walk(Source source, String path, List<String> leaves) throws IOException {
        String[] children = source.list(path);
        if (children == null || children.length == 0) {
            leaves.add(path);
            return;
        }
        for (String child : children) walk(source, path + "/" + child, leaves);
    }

    private static Entry measure(Source source, String path) throws IOException {
        CRC32 crc = new CRC32();
        long size = 0;
        try (InputStream in = source.open(path)) {
            byte[] buf = new byte[64 * 1024];
            for (int n = in.read(buf); n >= 0; n = in.read(buf)) {
                crc.update(buf, 0, n);
                size += n;
            }
        }
        return new Entry(size, crc.getValue());
    }

    private static Entry copy(Source source, String path, File to) throws IOException {
        makeFolder(to.getParentFile());
        CRC32 crc = new CRC32();
        long size = 0;
        try (InputStream in = source.open(path); OutputStream out = new FileOutputStream(to)) {
            byte[] buf = new byte[64 * 1024];
            for (int n = in.read(buf); n >= 0; n = in.read(buf)) {
                out.write(buf, 0, n);
                crc.update(buf, 0, n);
                size += n;
            }
        }
        return new Entry(size, crc.getValue());
    }

    // ---- moving in

    private static void finishInterruptedMove(File staging, File target, HostLog log) throws IOException {
        Index staged = readIndex(new File(staging, INDEX));
        if (staged == null) return;  // none, or one that never completed: made again below
        log.info("finishing the assets for " + staged.stamp + " left half moved");
        moveIn(staging, target, staged);
    }

    /** Moves the staged files in, removes those no longer packaged, puts the index in last. */
    private static int moveIn(File staging, File target, Index fresh) throws IOException {
        makeFolder(target);
        for (String path : fresh.files.keySet()) {
            File staged = new File(staging, path);
            if (!staged.isFile()) continue;  // kept as it was
            File dest = new File(target, path);
            makeFolder(dest.getParentFile());
            if (!staged.renameTo(dest)) throw new IOException("cannot move " + staged + " to " + dest);
        }
        for (String folder : fresh.folders) makeFolder(new File(target, folder));
        Set<String> packaged = new HashSet<>(fresh.files.keySet());
        int removed = removeStale(target, "", packaged);
        File index = new File(staging, INDEX);
        if (!index.renameTo(new File(target, INDEX))) throw new IOException("cannot move " + index + " into " + target);
        deleteTree(staging);
        return removed;
    }

    private static int removeStale(File dir, String prefix, Set<String> packaged) {
        File[] children = dir.listFiles();
        if (children == null) return 0;
        int removed = 0;
        for (File c : children) {
            String path = prefix + c.getName();
            if (c.isDirectory()) {
                removed += removeStale(c, path + "/", packaged);
            } else if (!path.equals(INDEX) && !packaged.contains(path) && c.delete()) {
                ++removed;
            }
        }
        return removed;
    }

    // ---- the index file: the stamp, then "size crc path" a line

    private static Index readIndex(File file) {
        try (BufferedReader in = new BufferedReader(new InputStreamReader(new FileInputStream(file), StandardCharsets.UTF_8))) {
            Index index = new Index();
            index.stamp = in.readLine();
            if (index.stamp == null) return null;
            for (String line = in.readLine(); line != null; line = in.readLine()) {
                String[] f = line.split(" ", 3);
                if (f.length != 3) return null;  // damaged: treated as no index, everything is copied
                if (f[0].equals("dir")) {
                    index.folders.add(f[2]);
                } else {
                    index.files.put(f[2], new Entry(Long.parseLong(f[0]), Long.parseLong(f[1], 16)));
                }
            }
            return index;
        } catch (IOException | NumberFormatException e) {
            return null;
        }
    }

    private static void writeIndex(Index index, File file) throws IOException {
        makeFolder(file.getParentFile());
        try (Writer out = new OutputStreamWriter(new FileOutputStream(file), StandardCharsets.UTF_8)) {
            out.write(index.stamp + "\n");
            for (Map.Entry<String, Entry> e : index.files.entrySet())
                out.write(e.getValue().size + " " + Long.toHexString(e.getValue().crc) + " " + e.getKey() + "\n");
            for (String folder : index.folders) out.write("dir - " + folder + "\n");
        }
    }

    private static void makeFolder(File f) throws IOException {
        if (!f.isDirectory() && !f.mkdirs()) throw new IOException("cannot make " + f);
    }

    private static void deleteTree(File f) {
        File[] children = f.listFiles();
        if (children != null) for (File c : children) deleteTree(c);
        if (f.exists() && !f.delete()) f.deleteOnExit();
    }
}
