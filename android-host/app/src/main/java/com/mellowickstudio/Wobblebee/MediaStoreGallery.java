package com.mellowickstudio.Wobblebee;

import android.content.ContentResolver;
import android.content.ContentValues;
import android.content.Context;
import android.net.Uri;
import android.os.Build;
import android.os.Environment;
import android.provider.MediaStore;

import java.io.IOException;
import java.io.OutputStream;

/**
 * Kept photos go into the device's Pictures through the media store. From Android 10 on this
 * needs no storage permission; Android 6 to 9 need the write permission granted at run time
 * (PermittedPhotos asks for it first), and without it the insert fails and the failure is
 * logged.
 */
final class MediaStoreGallery implements PhotoSaver.Gallery {
    private final ContentResolver resolver;
    private Uri pending;

    MediaStoreGallery(Context context) {
        resolver = context.getContentResolver();
    }

    @Override
    public OutputStream create(String displayName) throws IOException {
        ContentValues v = new ContentValues();
        v.put(MediaStore.Images.Media.DISPLAY_NAME, displayName);
        v.put(MediaStore.Images.Media.MIME_TYPE, "image/png");
        if (Build.VERSION.SDK_INT >= 29) {
            v.put(MediaStore.Images.Media.RELATIVE_PATH, Environment.DIRECTORY_PICTURES + "/Wobblebee");
            v.put(MediaStore.Images.Media.IS_PENDING, 1);
        }
        pending = resolver.insert(MediaStore.Images.Media.EXTERNAL_CONTENT_URI, v);
        if (pending == null) throw new IOException("the media store refused a new picture");
        OutputStream out = resolver.openOutputStream(pending);
        if (out == null) throw new IOException("the media store gave no stream for " + pending);
        return out;
    }

    @Override
    public void publish() throws IOException {
        if (pending == null) throw new IOException("nothing to publish");
        if (Build.VERSION.SDK_INT >= 29) {
            ContentValues v = new ContentValues();
            v.put(MediaStore.Images.Media.IS_PENDING, 0);
            resolver.update(pending, v, null, null);
        }
        pending = null;
    }

    @Override
    public void discard() {
        if (pending != null) resolver.delete(pending, null, null);
        pending = null;
    }
}
